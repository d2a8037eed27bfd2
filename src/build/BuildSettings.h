#pragma once

#include <QString>

namespace build {

// The tool settings a build reads, named as their settings keys.
struct BuildSettings {
    QString comPath;
    QString asmPath;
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

} // namespace build
