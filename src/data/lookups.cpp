/*
 * Pure line searches over the data texts, used by the handlers after they split a file's text on
 * CR LF.
 */
#include "data/lookups.h"

namespace data {

prim::TextList ExtensionListItems(std::string_view listText) {
    return prim::SplitText(listText, "\r\n");
}

int FindExtensionNote(const prim::TextList& lines, std::string_view extension) {
    const int n = prim::TextLength(extension);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!prim::TextsEqual(prim::TextLeft(lines[i], 1), "."))
            continue;
        // The part after the last ".", so ".txt" gives "txt" and ".tar.gz" gives "gz"; the length
        // test below rejects most lines before the case-blind comparison.
        const prim::Text e = prim::SplitText(lines[i], ".").back();
        if (prim::TextLength(e) != n)
            continue;
        if (prim::CompareText(e, extension, false) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int FindSystemFileLine(const prim::TextList& lines, std::string_view name) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (prim::FindText(lines[i], name, 1, true) > 0)
            return static_cast<int>(i);
    return -1;
}

}  // namespace data
