// The text of mimeapps.list: what the associations add, and taking exactly
// that away again.
#include "registry/MimeApps.h"

#include <gtest/gtest.h>

namespace {

const QStringList kTypes = {"text/x-csrc", "text/x-chdr", "text/x-c++src"};
const QString kId = "tarnwix.desktop";

} // namespace

TEST(MimeApps, AddsOnlyWhatIsMissingKeepingTheRestByteForByteAndTakesBackExactlyThat) {
    const struct {
        const char* what;
        const char* before;
        QStringList defaults;
        const char* after;
        const char* takenBack = nullptr; // nullptr: the text before
    } cases[] = {
        {"an empty list", "", kTypes,
         "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\ntext/x-chdr=tarnwix.desktop;\n"
         "text/x-c++src=tarnwix.desktop;\n\n[Default Applications]\n"
         "text/x-csrc=tarnwix.desktop;\ntext/x-chdr=tarnwix.desktop;\n"
         "text/x-c++src=tarnwix.desktop;\n"},
        {"the user's own lines stay first, and the last line keeps having no line break",
         "# mine\n[Default Applications]\ntext/x-csrc=vim.desktop\n\n[Added Associations]\n"
         "text/x-csrc = gedit.desktop;vim.desktop\n\n[Removed Associations]\nimage/png=x;",
         {"text/x-chdr"},
         "# mine\n[Default Applications]\ntext/x-csrc=vim.desktop\ntext/x-chdr=tarnwix.desktop;\n"
         "\n[Added Associations]\ntext/x-csrc = gedit.desktop;vim.desktop;tarnwix.desktop;\n"
         "text/x-chdr=tarnwix.desktop;\ntext/x-c++src=tarnwix.desktop;\n\n"
         "[Removed Associations]\nimage/png=x;"},
        {"all in place, even without a final line break",
         "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\ntext/x-chdr=a;tarnwix.desktop\n"
         "text/x-c++src=tarnwix.desktop;",
         {},
         "[Added Associations]\ntext/x-csrc=tarnwix.desktop;\ntext/x-chdr=a;tarnwix.desktop\n"
         "text/x-c++src=tarnwix.desktop;"},
        {"a type the user removed Tarnwix from",
         "[Removed Associations]\ntext/x-csrc=tarnwix.desktop;\n", kTypes,
         "[Removed Associations]\ntext/x-csrc=tarnwix.desktop;\n\n[Added Associations]\n"
         "text/x-chdr=tarnwix.desktop;\ntext/x-c++src=tarnwix.desktop;\n\n"
         "[Default Applications]\ntext/x-chdr=tarnwix.desktop;\n"
         "text/x-c++src=tarnwix.desktop;\n"},
        {"CR LF line breaks, which new lines take too",
         "[Added Associations]\r\ntext/x-csrc=vim.desktop;\r\n",
         {"text/x-csrc"},
         "[Added Associations]\r\ntext/x-csrc=vim.desktop;tarnwix.desktop;\r\n"
         "text/x-chdr=tarnwix.desktop;\r\ntext/x-c++src=tarnwix.desktop;\r\n\r\n"
         "[Default Applications]\r\ntext/x-csrc=tarnwix.desktop;\r\n"},
        {"a last line without a line break before the new ones",
         "[Default Applications]\r\nimage/png=eog.desktop",
         {},
         "[Default Applications]\r\nimage/png=eog.desktop\r\n\r\n[Added Associations]\r\n"
         "text/x-csrc=tarnwix.desktop;\r\ntext/x-chdr=tarnwix.desktop;\r\n"
         "text/x-c++src=tarnwix.desktop;\r\n",
         // The break given to the old last line stays.
         "[Default Applications]\r\nimage/png=eog.desktop\r\n"},
    };
    for (const auto& c : cases) {
        QList<registry::MimeAppsAddition> added;
        const QString after = registry::withAssociations(c.before, kTypes, c.defaults, kId, &added);
        EXPECT_EQ(after.toStdString(), c.after) << c.what;
        // What a start added, unregistering takes away, and nothing more.
        EXPECT_EQ(registry::withoutAdditions(after, added, kId).toStdString(),
                  c.takenBack ? c.takenBack : c.before)
            << c.what;
    }
}

TEST(MimeApps, TakingBackLeavesWhatTheUserAddedSince) {
    QList<registry::MimeAppsAddition> added;
    const QString after = registry::withAssociations("", kTypes, {"text/x-csrc"}, kId, &added);
    QString edited = after;
    edited.replace("text/x-chdr=tarnwix.desktop;", "text/x-chdr=tarnwix.desktop;kate.desktop;");
    edited.replace(
        "[Default Applications]\ntext/x-csrc=tarnwix.desktop;\n",
        "[Default Applications]\ntext/x-csrc=tarnwix.desktop;\nimage/png=eog.desktop;\n");
    EXPECT_EQ(registry::withoutAdditions(edited, added, kId),
              QString("[Added Associations]\ntext/x-chdr=kate.desktop;\n\n"
                      "[Default Applications]\nimage/png=eog.desktop;\n"));
}
