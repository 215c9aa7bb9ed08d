#pragma once
// Path rules on Texts, read by character: the second byte of a two-byte
// character may be 0x5C, the byte of "\" (淺 is 9C 5C), and is no separator.
#include <string_view>

#include "text.h"

namespace prim {

// True when the last character is "\".
bool EndsWithSeparator(std::string_view path);
// The folder with "\" appended unless it already ends in one.
Text WithSeparator(std::string_view folder);
// The folder, a separator where it lacks one, then the name.
Text JoinPath(std::string_view folder, std::string_view name);

}  // namespace prim
