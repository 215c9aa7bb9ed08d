#pragma once
// What one drop offers, in the order the drop events are raised: plain text,
// hypertext, a web address, files. Local files become drive paths. Only the
// forms the data really offers are listed; nothing listed means the drag is
// refused.
#include <QMimeData>
#include <QUrl>
#include <vector>

#include "primitives/text.h"

namespace ui {

enum class DropForm { Text, Hypertext, Url, Files };

struct DroppedText {
    DropForm form;
    prim::Text text;
};

std::vector<DroppedText> DropForms(const QMimeData& mime);
// A file:// URL's path bytes as a drive path; empty when it names no local file.
prim::Text DrivePathOfFileUrl(const QUrl& url);

}  // namespace ui
