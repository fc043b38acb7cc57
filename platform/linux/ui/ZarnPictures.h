// The maker's pictures, drawn in the 16-colour style: the logo of the message form and
// the icon of every window.
#pragma once

#include <QIcon>
#include <QImage>

namespace zarn {

// 75 x 75: yellow and red track lines meeting in a junction on black, above a grey
// band carrying ZARN in red capitals.
QImage ZarnLogo();
// size x size (32 by default): a black panel with yellow and red track lines, ZARN in blue
// capitals below it on a transparent background.
QImage ZarnIconImage(int size = 32);
QIcon ZarnIcon();

}  // namespace zarn
