#pragma once

#include "OutputFormat.h"

namespace zarvelingtop::cli {

// JSON Lines: one object a line, with the fields page, line, column, value (as written), target
// (the path tested) and reason ("file", "fragment" or "case", the last with existing: the link
// that finds the file there in another case of its letters). Its strings are UTF-8 with every
// control character escaped; a text that is not valid UTF-8 has U+FFFD for each byte that is no
// part of a well-formed sequence, and beside it the same field with "_hex" after its name holds
// all its bytes in hexadecimal, so that nothing is lost.
class JsonFormat : public OutputFormat {
  public:
    void Write(std::ostream& out, const MissingTarget& missing) override;
};

}  // namespace zarvelingtop::cli
