/*
 * Fetches a window's pixels with a plain xcb request and wraps the reply as a QImage. IsUsable has
 * to hold before Read is called, since Read relies on the byte order that only IsUsable checks.
 */
#include "XScreenReader.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr std::uint8_t kDepth = 24;
constexpr std::uint8_t kBitsPerPixel = 32;

template <typename T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

}  // namespace

// xcb_connect does not return null on failure; the error shows later through
// xcb_connection_has_error.
XScreenReader::XScreenReader() : connection_(xcb_connect(nullptr, nullptr)) {}

XScreenReader::~XScreenReader() {
    xcb_disconnect(connection_);
}

bool XScreenReader::IsUsable() const {
    if (xcb_connection_has_error(connection_) != 0) {
        return false;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        return false;
    }
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem > 0;
         xcb_format_next(&formats)) {
        if (formats.data->depth == kDepth) {
            // The first format of depth 24 decides.
            return formats.data->bits_per_pixel == kBitsPerPixel;
        }
    }
    return false;
}

QImage XScreenReader::Read(WId window, const QSize& size) const {
    const auto cookie = xcb_get_image(
        connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(window), 0, 0,
        static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()), ~0U);
    xcb_generic_error_t* error = nullptr;
    // The reply owns the pixel bytes and is freed on return, hence the deep copy at the end.
    const XcbReply<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection_, cookie, &error),
                                                &std::free);
    // An unmapped window answers with an error instead of pixels.
    std::free(error);
    // Four bytes a pixel without padding: a window of 100 by 50 gives 400 bytes a line and must
    // answer with 20000, or QImage would read outside the reply.
    const qsizetype bytesPerLine = qsizetype(size.width()) * (kBitsPerPixel / 8);
    if (reply == nullptr || reply->depth != kDepth ||
        xcb_get_image_data_length(reply.get()) != bytesPerLine * size.height()) {
        return QImage();
    }
    // Blue, green, red and an unused byte: what QImage keeps in a 32-bit RGB pixel on this byte
    // order.
    return QImage(xcb_get_image_data(reply.get()), size.width(), size.height(), bytesPerLine,
                  QImage::Format_RGB32)
        .copy();
}
