// An image whose memory is mapped whole when it is made.
#pragma once

#include <QImage>

namespace zarn {

// A large image's memory, left to be faulted in a page at a time by its first fill, costs a
// trap per page: on a virtual machine that is several milliseconds of the first paint.
// Mapping it populated takes one call. Falls back to an ordinary image if mapping fails.
QImage PopulatedImage(QSize size, QImage::Format format);

}  // namespace zarn
