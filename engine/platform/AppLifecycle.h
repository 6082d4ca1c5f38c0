#pragma once
// The app going to the background and coming back, for game code that reacts to it
// (advertisements shown on return, saving before the system may end the app).
#include "engine/core/Event.h"
#include "engine/scene/World.h"

namespace eng {

class AppLifecycle : public WorldSystem {
 public:
  /// Emitted once when the window is hidden or minimised (or the app goes to the background).
  Event<> onHidden;
  /// Emitted once when it is shown again after being hidden.
  Event<> onRestored;

  /// The app calls these from its window events; repeated calls in the same state do nothing.
  void NotifyHidden() {
    if (hidden_) return;
    hidden_ = true;
    onHidden.Emit();
  }
  void NotifyRestored() {
    if (!hidden_) return;
    hidden_ = false;
    onRestored.Emit();
  }
  /// True between a hide and the next restore.
  bool hidden() const { return hidden_; }
  /// Asks the app to quit after the current frame (a quit button).
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  bool hidden_ = false;
  bool quitRequested_ = false;
};

}  // namespace eng
