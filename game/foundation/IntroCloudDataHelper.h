#pragma once
// The intro's cloud poll: fetches the cloud record every few seconds (game time) until the
// cloud answers, then, a little later, restores it when it holds more lifetime distance than
// this device. Everything stops when the component is switched off (the intro ends).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MyObscuredPrefs;

class IntroCloudDataHelper : public engine::Component {
 public:
  bool cloudDataLoaded = false;  ///< The cloud answered once; the poll is over.
  bool cloudDataSetted = false;  ///< A restore took place.
  bool restoreDecided = false;   ///< The restore rule has run on the cloud's first answer.
  float cloudCheckInterval = 2;  ///< Game seconds between fetch attempts.
  float overwriteDelay = 2;      ///< Game seconds from the answer to the restore decision.
  engine::Ref<engine::GameObject> cloudIcon;  ///< Shown after a restore.
  int auto_cloudDistanceRunned = 0;
  int auto_localDistanceRunned = 0;
  /// The save store to poll; the game manager's when empty.
  engine::Ref<MyObscuredPrefs> prefs;

  /// Starts the poll unless one runs; bound to the intro's timeline.
  void StartCloudDataChecking();
  /// True until the restore rule has run: the intro waits for it (up to its timeout).
  bool IsRestorePending() const { return !restoreDecided; }
  /// Stops the poll and a pending restore.
  void StopCloudDataChecking();

  void OnDisable() override;

 private:
  engine::Routine Poll();
  engine::Routine DelayedRestore();
  MyObscuredPrefs* Prefs() const;

  engine::RoutineHandle poll_;
  engine::RoutineHandle restore_;
};
