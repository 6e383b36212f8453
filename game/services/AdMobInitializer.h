#pragma once
// Starts the ads service once the consent flow has ended (whatever its outcome) and raises
// OnAdMobInitialized when the service reports completion: the ad modules then load their first
// ads and the ad policy starts its interval and counts the launch.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AdMobInitializer : public engine::Component {
 public:
  /// Raised once per process when the ads service is ready; never replayed to later listeners.
  static engine::Event<> OnAdMobInitialized;

  bool warnIfModulesMissing = true;
  bool _initialized = false;

  /// Subscribes Initialize to the consent flow's ready signal.
  void OnEnable() override;
  void OnDisable() override;

  /// Starts the ads service once; later calls do nothing.
  void Initialize();
  /// Warns about each ad module absent from the loaded scenes (switched-off ones count).
  void WarnIfModulesMissing();

 private:
  engine::ListenerToken readyToken_ = 0;
};
