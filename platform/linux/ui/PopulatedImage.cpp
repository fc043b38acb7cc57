/*
 * Builds a QImage over an anonymous memory mapping whose pages are already present. The image
 * takes over the mapping: Qt calls Unmap once the last copy sharing the pixels is gone.
 */
#include "platform/linux/ui/PopulatedImage.h"

#include <sys/mman.h>

#include <cstdint>

namespace zarn {

namespace {

struct Mapping {
  void* address;
  std::size_t length;
};

void Unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  munmap(mapping->address, mapping->length);
  delete mapping;
}

}  // namespace

QImage PopulatedImage(QSize size, QImage::Format format) {
  // mmap refuses a length of zero, so an empty size is left to Qt.
  if (size.isEmpty()) return QImage(size, format);
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows aligned to 32 bits, as Qt's own images are.
  const qsizetype bytesPerLine = ((qsizetype{size.width()} * depth + 31) / 32) * 4;
  // A row of 633 pixels at 24 bits needs 1899 bytes and takes 1900.
  const std::size_t length = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(size.height());
  void* address = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (address == MAP_FAILED) return QImage(size, format);
  auto* mapping = new Mapping{address, length};
  return QImage(static_cast<uchar*>(address), size.width(), size.height(), bytesPerLine, format, Unmap, mapping);
}

}  // namespace zarn
