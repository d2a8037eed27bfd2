#include "support/FakeHosts.h"

namespace test_support {

QStringList RecordingOutputPane::linesIn(modbuild::LineStyle style) const {
    QStringList shown;
    for (int i = 0; i < lines.size(); ++i)
        if (styles[i] == style)
            shown << lines[i];
    return shown;
}

QStringList RecordingNodeView::keys() const {
    QStringList all;
    for (const workspace::TreeNode& node : nodes)
        all << node.key;
    return all;
}

FakeDocumentFrame::FakeDocumentFrame() {
    window.resize(800, 600);
    area.resize(800, 600);
    window.show();
}

} // namespace test_support
