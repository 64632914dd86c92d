#pragma once

#include <string>

namespace zarvelingtop {

// Runs append, which appends one record to text in several steps. Should a step throw (no memory
// for the rest), text is cut back to what it was before rethrowing: a record half written would
// be read back as a whole one, or as the start of the next.
template <typename Append>
void AppendWhole(std::string& text, const Append& append) {
    const std::size_t whole = text.size();
    try {
        append();
    } catch (...) {
        text.resize(whole);
        throw;
    }
}

}  // namespace zarvelingtop
