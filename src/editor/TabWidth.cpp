#include "editor/TabWidth.h"

#include <algorithm>

namespace editor {

namespace {
int width = 4;
}

int tabWidth() {
    return width;
}

void setTabWidth(int characters) {
    width = std::max(1, characters);
}

} // namespace editor
