// Where the platform layer installs the maker of one kind of form, so that the logic can
// create forms without knowing the toolkit.
#pragma once

#include <functional>
#include <memory>

namespace zarn {

class Form;

template <typename T>
class FormFactory {
 public:
  // owner: the window the form belongs to and is kept above, or null; it must outlive the form.
  using Maker = std::function<std::unique_ptr<T>(Form* owner)>;

  void Install(Maker maker) { maker_ = std::move(maker); }
  // Null when no maker is installed.
  std::unique_ptr<T> Create(Form* owner) const { return maker_ ? maker_(owner) : nullptr; }

 private:
  Maker maker_;
};

}  // namespace zarn
