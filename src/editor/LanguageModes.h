#pragma once

#include <QString>

namespace editor {

// The editor's language modes by the numbers the host and the stored
// properties use. Any other number is kept as it is and behaves like a mode
// without an engine.
enum class LanguageMode : int {
    VB = 0,
    HTML = 1,
    Java = 2,
    JavaScript = 3,
    VBScript = 4,
    Perl = 5,
    C = 6,
    RawText = 7,
    RichText = 8,
    PlainText = 9,
};

inline LanguageMode languageMode(int number) {
    return static_cast<LanguageMode>(number);
}

inline int modeNumber(LanguageMode mode) {
    return static_cast<int>(mode);
}

// What LoadFile and SaveFile read and write, by the numbers the host uses:
// the RTF of the coloured text, or the plain text.
enum class FileType : int { Rtf = 0, Text = 1 };

inline int fileTypeNumber(FileType type) {
    return static_cast<int>(type);
}

// Java, JavaScript and C share the C engine and its block comments.
inline bool isCLike(LanguageMode mode) {
    return mode == LanguageMode::Java || mode == LanguageMode::JavaScript ||
           mode == LanguageMode::C;
}

// The modes with a line-comment marker of their own ("'" or "#").
inline bool usesCommentMarker(LanguageMode mode) {
    return mode == LanguageMode::VB || mode == LanguageMode::VBScript || mode == LanguageMode::Perl;
}

// Raw and rich text: no automatic indentation, no re-colouring.
inline bool isRaw(LanguageMode mode) {
    return mode == LanguageMode::RawText || mode == LanguageMode::RichText;
}

// Where the caret is, as far as the typing colour is concerned. The C-like
// modes use InsideComment and Code; the others belong to the HTML mode.
enum class TypingContext : int {
    InsideTag = 0,
    OutsideTag = 1,
    InsideComment = 2,
    Code = 3,
    InsideScript = 4,
};

// The language mode a file's name picks, in any letter case: C 6 for C and
// C++ sources and headers (.c .h .cpp .cc .hpp .inl) and for Quake III's
// scripts (.shader .menu .arena .bot), HTML 1, Java 2, JavaScript 3, VB 0,
// VBScript 4, Perl 5; -1 for every other name (plain text).
int languageModeForFile(const QString& path);

} // namespace editor
