/*
 * Turns an object's StreamFields list into bytes and back through three visitors that receive the
 * same calls: one adds up widths, one decodes, one encodes. LoadRecord sizes the record, collects
 * that many bytes and only then lets the reader touch the object; SaveRecord encodes everything
 * and hands it to the stream in one Write. The visitors must agree on the width of every field, or
 * the reader's offset drifts away from the data.
 */
#include "framework/StateRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "framework/StateFields.h"
#include "framework/Stream.h"
#include "framework/Tick.h"

namespace zarn {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Ignores the values but for the number of saved lines: 18 lines count 18 x 151 = 2718 bytes,
// whatever their text.
class SizeCounter final : public StateFields {
 public:
  std::size_t size = 0;
  void Integer(StateFieldName, std::int32_t&) override { size += kIntegerWidth; }
  void Value32(StateFieldName, std::uint32_t&) override { size += kValue32Width; }
  void Boolean(StateFieldName, bool&) override { size += kBooleanWidth; }
  void Byte(StateFieldName, std::uint8_t&) override { size += kByteWidth; }
  void SavedLines(StateFieldName, std::vector<std::string>& lines) override {
    size += lines.size() * kSavedLineWidth;
  }
};

// Decodes a complete record; it cannot fail, so the object is changed only as a whole.
class RecordReader final : public StateFields {
 public:
  explicit RecordReader(const Bytes& bytes) : bytes_(bytes) {}
  void Integer(StateFieldName, std::int32_t& value) override { value = static_cast<std::int32_t>(Next32()); }
  void Value32(StateFieldName, std::uint32_t& value) override { value = Next32(); }
  void Boolean(StateFieldName, bool& value) override { value = bytes_[at_++] != 0; }
  void Byte(StateFieldName, std::uint8_t& value) override { value = bytes_[at_++]; }
  // The record carries no line count, so the lines the object already holds decide how many are
  // read.
  void SavedLines(StateFieldName, std::vector<std::string>& lines) override {
    for (auto& line : lines) {
      // A length above the capacity is taken as the capacity.
      const std::size_t length = std::min<std::size_t>(bytes_[at_], kSavedLineCapacity);
      line.assign(reinterpret_cast<const char*>(&bytes_[at_ + 1]), length);
      // Steps over the whole slot, not just the text: after a line of 5 characters the offset
      // still moves 151 bytes, to the next length byte.
      at_ += kSavedLineWidth;
    }
  }

 private:
  std::uint32_t Next32() {
    std::uint32_t v = 0;
    // Starts at the highest byte: DC 05 00 00 is taken as 00, 00, 05, DC and gives 0x5DC, or 1500.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at_ + i];
    at_ += 4;
    return v;
  }
  // Held by reference, so the buffer must outlive the reader; its length must come from RecordSize
  // for the same object.
  const Bytes& bytes_;
  std::size_t at_ = 0;
};

class RecordWriter final : public StateFields {
 public:
  Bytes bytes;
  void Integer(StateFieldName, std::int32_t& value) override { Put32(static_cast<std::uint32_t>(value)); }
  void Value32(StateFieldName, std::uint32_t& value) override { Put32(value); }
  void Boolean(StateFieldName, bool& value) override { bytes.push_back(value ? 1 : 0); }
  void Byte(StateFieldName, std::uint8_t& value) override { bytes.push_back(value); }
  // The bytes after a line's text are written as zeros, so that equal states give equal files.
  void SavedLines(StateFieldName, std::vector<std::string>& lines) override {
    for (const auto& line : lines) {
      // The cut to 150 characters also keeps the length within its single byte.
      const std::size_t length = std::min(line.size(), kSavedLineCapacity);
      bytes.push_back(static_cast<std::uint8_t>(length));
      bytes.insert(bytes.end(), line.begin(), line.begin() + static_cast<std::ptrdiff_t>(length));
      // Fills the slot to its fixed width: 5 characters are followed by 145 zeros.
      bytes.insert(bytes.end(), kSavedLineCapacity - length, 0);
    }
  }

 private:
  void Put32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
};

// A stream may deliver a record in pieces; reads until it is complete or the stream ends.
std::size_t ReadUpTo(TStream& stream, Bytes& buffer) {
  std::size_t got = 0;
  while (got < buffer.size()) {
    const std::size_t n = stream.Read(buffer.data() + got, buffer.size() - got);
    // A read of 0 bytes counts as the end; without this the loop would never finish on a short
    // stream.
    if (n == 0) break;
    got += n;
  }
  return got;
}

std::string Named(TZarnClass& object) { return std::string(object.ClassName()); }

}  // namespace

std::size_t RecordSize(TZarnClass& object) {
  SizeCounter counter;
  object.StreamFields(counter);
  return counter.size;
}

void LoadRecord(TZarnClass& object, TStream& stream) {
  Bytes record(RecordSize(object));
  const std::size_t got = ReadUpTo(stream, record);
  // Bytes already taken are not put back: a 5-byte TTrTime record cut after 3 reports 2 missing
  // and leaves the stream past those 3.
  if (got < record.size())
    throw EStreamReadError("Stream read error: " + Named(object) + " record is " + std::to_string(record.size()) +
                     " bytes, " + std::to_string(record.size() - got) + " missing");
  RecordReader reader(record);
  object.StreamFields(reader);
}

void SaveRecord(TZarnClass& object, TStream& stream) {
  RecordWriter writer;
  // Built in one piece: a system object's record holds kilobytes of saved lines.
  writer.bytes.reserve(RecordSize(object));
  object.StreamFields(writer);
  // An empty record makes no Write call; 0 taken then equals the size, so nothing is raised.
  const std::size_t taken = writer.bytes.empty() ? 0 : stream.Write(writer.bytes.data(), writer.bytes.size());
  if (taken < writer.bytes.size())
    throw EStreamWriteError("Stream write error: " + Named(object) + " record is " + std::to_string(writer.bytes.size()) +
                      " bytes, the stream took " + std::to_string(taken));
}

}  // namespace zarn
