// Finds a form's control by its object name, as the widget tests reach them.
#pragma once

#include <gtest/gtest.h>

#include <QObject>

// A missing control fails the test that asked for it, naming the control.
template <typename T>
T& Child(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(name);
  EXPECT_NE(child, nullptr) << name;
  return *child;
}
