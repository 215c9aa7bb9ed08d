#pragma once
// The program's own pictures, drawn in code: the icon (a folder under a
// magnifying glass) and the small picture beside the explanation box.
#include <QIcon>
#include <QPixmap>

namespace ui {

// `ratio` is the screen's device pixel ratio: the pixmap holds size × ratio
// pixels and shows at `size` logical pixels, sharp at any scale.
QPixmap DrawIcon(int size, qreal ratio = 1);
QIcon ProgramIcon();
// The same icon as an SVG document, for the desktop's icon theme.
QString IconSvg();
QPixmap DrawSidePicture(int width, int height, qreal ratio = 1);

}  // namespace ui
