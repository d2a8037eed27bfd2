#pragma once

#include <QString>

// The program-wide tool settings, named like their keys in the store.
struct Settings {
    QString ftpPath;
    QString webPath;
    QString emaPath;
    QString comPath = QStringLiteral("c:\\quake3\\bin_nt\\lcc.exe");
    QString asmPath = QStringLiteral("c:\\quake3\\bin_nt\\q3asm.exe");
    QString lnkPath;
    QString params;
    QString lnkparams;
    QString sufparam;
    QString lrcPath;
    QString lrcparams;
    bool comLCC = true;
    bool objOBJ = true;
    bool useLnk = true;
};

// The main window's placement in twips.
struct Placement {
    double left = 1000;
    double top = 1000;
    double width = 6500;
    double height = 6500;
};
