// The outer frame of a form shown over the game: its place on the screen and its size, in
// pixels, frame included. TSystem::CentreOverOwner stands any of the kit's forms over the
// game window with it.
#pragma once

namespace zarn {

class DialogFrame {
 public:
  virtual ~DialogFrame() = default;

  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  // Before the form is first shown, the desktop may not have measured its frame yet: then
  // the size is the designed one without the frame.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

}  // namespace zarn
