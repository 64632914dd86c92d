#include <windows.h>

#include <string>
#include <vector>

#include "SettingsStore.h"
#include "util/WideText.h"

// The registry itself: it already compares key and value names without regard to case, keeps the
// first spelling, and holds every name dvReg can be given. Only the root is ours to settle: a
// path's empty names are dropped, so that "\Software\\Drovanta\" names the key
// Software\Drovanta as it does in the INI file, where the registry would refuse the leading "\".
namespace dvReg::SettingsStore {
namespace {

HKEY RootHandle([[maybe_unused]] RootKey rootKey) {
    return HKEY_CURRENT_USER;
}

std::wstring KeyPath(const std::string& path) {
    std::wstring joined;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end > start) {
            if (!joined.empty()) {
                joined += L'\\';
            }
            joined += zarvelingtop::WideFromUtf8(std::string_view(path).substr(start, end - start));
        }
        start = end + 1;
    }
    return joined;
}

// Closes the key however the operation ends.
class OpenKey {
  public:
    OpenKey() = default;
    ~OpenKey() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
        }
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY* Receive() { return &key_; }
    HKEY get() const { return key_; }

  private:
    HKEY key_ = nullptr;
};

}  // namespace

std::string Read(RootKey rootKey, const std::string& path, const std::string& name) {
    OpenKey key;
    if (RegOpenKeyExW(RootHandle(rootKey), KeyPath(path).c_str(), 0, KEY_QUERY_VALUE,
                      key.Receive()) != ERROR_SUCCESS) {
        return std::string();
    }
    const std::wstring valueName = zarvelingtop::WideFromUtf8(name);
    // The value may grow between the two calls: ask again until it fits.
    std::vector<wchar_t> text(64);
    for (;;) {
        DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        // Strings only, an expandable one as it is stored; any other type is no string value
        // and reads as empty.
        const LSTATUS status = RegGetValueW(key.get(), nullptr, valueName.c_str(),
                                            RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                                            nullptr, text.data(), &bytes);
        if (status == ERROR_MORE_DATA) {
            text.resize(bytes / sizeof(wchar_t) + 1);
            continue;
        }
        if (status != ERROR_SUCCESS) {
            return std::string();
        }
        // RegGetValueW ends the text with a null, counted in bytes.
        std::wstring value(text.data(), bytes / sizeof(wchar_t));
        while (!value.empty() && value.back() == L'\0') {
            value.pop_back();
        }
        return zarvelingtop::Utf8FromWide(value);
    }
}

void Write(RootKey rootKey, const std::string& path, const std::string& name,
           const std::string& value) {
    OpenKey key;
    if (RegCreateKeyExW(RootHandle(rootKey), KeyPath(path).c_str(), 0, nullptr,
                        REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.Receive(),
                        nullptr) != ERROR_SUCCESS) {
        return;
    }
    const std::wstring text = zarvelingtop::WideFromUtf8(value);
    RegSetValueExW(key.get(), zarvelingtop::WideFromUtf8(name).c_str(), 0, REG_SZ,
                   reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

bool DeleteKey(RootKey rootKey, const std::string& path) {
    const std::wstring key = KeyPath(path);
    // An empty path would name the root, whose subkeys RegDeleteTreeW would all remove.
    if (key.empty()) {
        return false;
    }
    return RegDeleteTreeW(RootHandle(rootKey), key.c_str()) == ERROR_SUCCESS;
}

}  // namespace dvReg::SettingsStore
