#pragma once

#include <QPixmap>

namespace publishing {

// The picture every wizard page shows on its left: a globe with a parcel on
// its way up, drawn rather than shipped.
QPixmap wizardPicture();

} // namespace publishing
