// The component base: an owner, a name, and the designing and loading state.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "framework/Exceptions.h"

namespace zarn {

// A component's stored form could not be read: it ends early or does not parse.
class EReadError : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

// Collects the binary properties a component stores beside its published ones.
class TFiler {
 public:
  using Reader = std::function<void(std::istream&)>;
  using Writer = std::function<void(std::ostream&)>;

  virtual ~TFiler() = default;
  // hasData false: the property is not written this time.
  virtual void DefineBinaryProperty(const std::string& name, Reader reader, Writer writer,
                                    bool hasData) = 0;
};

class TComponent {
 public:
  // The owner is recorded, not given the lifetime: whoever creates a component frees it.
  // A component made for a designing owner is designing too.
  explicit TComponent(TComponent* owner);
  virtual ~TComponent() = default;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

  // Being edited in a form designer rather than run.
  bool Designing() const { return designing_; }
  void SetDesigning(bool designing) { designing_ = designing; }
  // Its properties are being read from a component file.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }

  virtual void DefineProperties(TFiler& filer);

 private:
  TComponent* owner_;
  std::string name_;
  bool designing_ = false;
  bool loading_ = false;
};

}  // namespace zarn
