#pragma once

// The left pane's arithmetic, in twips.
struct LeftPaneLayout {
    double tabStripHeight = 0, tabStripWidth = 0;
    double pageHeight = 0;     // every page
    double firstPageWidth = 0; // "FileView"
    double otherPageWidth = 0; // "StructView" and "File Browser"
    double dirHeight = 0, fileTop = 0, fileHeight = 0;
    double browserListWidth = 0;          // Drive1, Dir1 and File1
    double treeHeight = 0, treeWidth = 0; // Code1 and List1
    double splitterHeight = 0;
    double paneWidth = 0;
};

// height: the pane's height; splitterLeft/Width: the bar's place; dirTop: the
// folder list's top within its page.
LeftPaneLayout layOutLeftPane(double height, double splitterLeft, double splitterWidth,
                              double dirTop);

// The page switch: the selected page lies here, the others far outside.
inline constexpr double kShownPageLeft = 120;
inline constexpr double kHiddenPageLeft = -20000;
inline constexpr double kPageTop = 120;
