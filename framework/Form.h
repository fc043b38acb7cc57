// A top-level window as the framework needs it: geometry, visibility, canvas.
#pragma once

#include <string>

#include "framework/KeyEvent.h"

namespace zarn {

class Canvas;

// What a form tells its owner: it needs painting, a mouse button went down or up, the mouse
// moved, a key went down, a key typed a character.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  // The client area has been erased to the form colour; draw it.
  virtual void FormPaint() = 0;
  // button: 0 left, 1 right, 2 middle; x, y in client pixels.
  virtual void FormMouseDown(int button, int x, int y) = 0;
  // A key that types a character, in the program's 8-bit set (Windows-1252): Enter 13,
  // Escape 27, Backspace 8. Owners that take no keys leave it as it is.
  virtual void FormKeyPress([[maybe_unused]] char key) {}
  // A key went down (before the character it types, if any, comes to FormKeyPress); held
  // keys repeat with AutoRepeat set.
  virtual void FormKeyDown([[maybe_unused]] const zarn::KeyEvent& key) {}
  // A mouse button came up; button and pixels as for FormMouseDown.
  virtual void FormMouseUp([[maybe_unused]] int button, [[maybe_unused]] int x, [[maybe_unused]] int y) {}
  // The mouse moved over the client area, with or without a button held.
  virtual void FormMouseMove([[maybe_unused]] int x, [[maybe_unused]] int y) {}
};

class Form {
 public:
  virtual ~Form() = default;

  virtual void SetEvents(FormEvents* events) = 0;

  virtual Canvas& GetCanvas() = 0;

  // Outer frame position and size, in pixels.
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // Client area, in pixels.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual void SetClientWidth(int width) = 0;
  virtual void SetClientHeight(int height) = 0;

  // Limits on the outer width; 0 means no limit.
  virtual void SetWidthLimits(int minWidth, int maxWidth) = 0;

  virtual bool Visible() const = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetFocus() = 0;

  // Erases the client area to the form colour, runs the paint handler and shows the result.
  virtual void Repaint() = 0;
  // Puts what has been drawn on the canvas on the screen at once, without running the
  // paint handler: for a caller about to hold up the event loop.
  virtual void Update() = 0;
};

}  // namespace zarn
