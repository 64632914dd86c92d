#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The size of the piece-th piece of a text read in pieces whose sizes the text's own bytes pick:
// mostly small, so that every state of a reader is cut somewhere. The text must not be empty.
inline std::size_t FuzzedPieceSize(std::string_view text, std::size_t piece) {
    return 1 + static_cast<unsigned char>(text[piece % text.size()]) % 32;
}

// Where each line of text starts; lines end at LF, CR LF and a lone CR.
inline std::vector<std::size_t> LineStarts(std::string_view text) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            starts.push_back(at + 1);
        }
    }
    return starts;
}
