#pragma once

#include <QString>

namespace workspace {

// Image indices of the left pane's image list.
enum TreeImage { GroupImage = 1, StructureImage = 2, FileImage = 5 };

// One node of the file tree or the structure view, as plain data the tree
// widgets are filled from. An empty parentKey makes a top-level node.
struct TreeNode {
    QString key;
    QString parentKey;
    QString text;
    int image = 0;

    bool operator==(const TreeNode& other) const {
        return key == other.key && parentKey == other.parentKey && text == other.text &&
               image == other.image;
    }
};

} // namespace workspace
