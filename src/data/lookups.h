#pragma once
// The rules by which the handlers read the data files' texts, as pure
// functions over Texts: the type list's items, the note for an extension, the
// line for a system file. Nothing here touches the disk.
#include <string_view>

#include "primitives/text.h"

namespace data {

// The type list's items: its lines in order.
prim::TextList ExtensionListItems(std::string_view listText);

// Index of the note's header in the notes' lines: the first line that begins
// with "." and whose last "."-separated part has the extension's length and
// equals it ignoring case; -1 when there is none. The description is the
// line after the header, when there is one.
int FindExtensionNote(const prim::TextList& notesLines, std::string_view extension);

// Index of the first line that contains the name anywhere, ignoring case; -1
// when none does.
int FindSystemFileLine(const prim::TextList& lines, std::string_view name);

}  // namespace data
