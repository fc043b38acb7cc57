/*
 * Encodes a picture in memory, without a file. EncodePng opens COM, has WriteFrame feed the rows
 * to a PNG encoder that writes into a growing memory stream, and then has StreamBytes copy the
 * result out. The HRESULT is carried from step to step, so that the first failure skips the
 * remaining ones and is the code reported in why.
 */
#include "platform/win32/ui/Win32PngEncoder.h"

#include <cstdio>

#include <windows.h>
#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

namespace zarn {

using Microsoft::WRL::ComPtr;

namespace {

std::string Failure(const char* what, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
  return std::string("the Windows Imaging Component ") + what + " (" + code + ")";
}

// COM for this thread for as long as the encoder needs it.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComScope() {
    // A successful CoInitializeEx must be balanced, even when COM was already up on the thread. A
    // failed one, as when the thread already has another threading model, must not be.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// The frame's pixels as 24-bit rows, the format every PNG encoder takes.
HRESULT WriteFrame(IWICBitmapEncoder& encoder, int width, int height, const std::uint8_t* pixels) {
  ComPtr<IWICBitmapFrameEncode> frame;
  ComPtr<IPropertyBag2> options;
  HRESULT hr = encoder.CreateNewFrame(&frame, &options);
  if (SUCCEEDED(hr)) hr = frame->Initialize(options.Get());
  if (SUCCEEDED(hr)) hr = frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  if (SUCCEEDED(hr)) hr = frame->SetPixelFormat(&format);
  // SetPixelFormat may put another format in place of the one asked for. The rows below are laid
  // out as blue, green, red, so any other would be misread.
  if (SUCCEEDED(hr) && !IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) hr = WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT;
  const UINT stride = static_cast<UINT>(width) * 3;
  std::vector<BYTE> row(stride);
  for (int y = 0; SUCCEEDED(hr) && y < height; ++y) {
    // Source rows are width * 4 bytes with no padding: at width 100, row 2 starts at byte 800.
    // Widening y first keeps the product out of int.
    const std::uint8_t* from = pixels + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      row[x * 3] = from[x * 4];
      row[x * 3 + 1] = from[x * 4 + 1];
      row[x * 3 + 2] = from[x * 4 + 2];
    }
    hr = frame->WritePixels(1, stride, stride, row.data());
  }
  // The frame has to be committed before the encoder is.
  if (SUCCEEDED(hr)) hr = frame->Commit();
  return hr;
}

// The bytes an in-memory stream holds.
bool StreamBytes(IStream& stream, std::vector<std::uint8_t>& bytes) {
  // The handle still belongs to the stream, which frees it on its last release, so it is only
  // locked and copied here.
  HGLOBAL memory = nullptr;
  if (FAILED(GetHGlobalFromStream(&stream, &memory))) return false;
  STATSTG stat{};
  if (FAILED(stream.Stat(&stat, STATFLAG_NONAME))) return false;
  const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
  if (!data) return false;
  // The length comes from Stat because the memory block can be larger than what was written to it.
  bytes.assign(data, data + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return true;
}

}  // namespace

bool EncodePng(int width, int height, const std::uint8_t* pixels, std::vector<std::uint8_t>& png, std::string& why) {
  // Declared before the COM pointers so that it is destroyed after them: they must be released
  // before CoUninitialize runs.
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
  if (FAILED(hr)) {
    why = Failure("is not available", hr);
    return false;
  }
  ComPtr<IStream> stream;
  ComPtr<IWICBitmapEncoder> encoder;
  hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(hr)) hr = factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder);
  if (SUCCEEDED(hr)) hr = encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache);
  if (SUCCEEDED(hr)) hr = WriteFrame(*encoder.Get(), width, height, pixels);
  if (SUCCEEDED(hr)) hr = encoder->Commit();
  if (FAILED(hr)) {
    why = Failure("could not encode the PNG picture", hr);
    return false;
  }
  if (!StreamBytes(*stream.Get(), png)) {
    why = "the encoded picture could not be read back";
    return false;
  }
  return true;
}

}  // namespace zarn
