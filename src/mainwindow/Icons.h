#pragma once

#include <QIcon>
#include <QPixmap>

// The program's pictures, drawn rather than shipped.
namespace icons {

// The toolbar's image list, indexed as the toolbar table numbers them.
QIcon toolbarImage(int index);
// The tab images: 0 file tree, 1 structures, 2 file browser.
QIcon tabImage(int index);
// The tree images: 1 a group (folder), 5 a file.
QIcon treeImage(int index);
QPixmap logo(int size);
QIcon programIcon();

} // namespace icons
