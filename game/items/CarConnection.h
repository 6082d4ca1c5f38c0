#pragma once
// A car's connection: its freeze and flip flags, its engine switch, the ad mark, its selection (it
// hands itself to the car panel), its turn and its removal.
#include "engine/scene/Component.h"
#include "game/ads/AdMark.h"
#include "game/shop/AdMarkCarrier.h"

namespace game {

class CarConnection : public eng::Component, public IAdMarkCarrier {
 public:
  /// The preferences key set once the first car has appeared.
  static constexpr const char* kFirstCarKey = "firstCar";

  /// While set, physics no longer moves or turns the car.
  bool isFreeze = false;
  /// The car faces the other way (a half-turn about the vertical axis).
  bool isRotateY = false;
  /// NeedShowAds, BlockName and CountMax of a spawn due an advertisement.
  AdMark mark;

  AdMark& GetAdMark() override { return mark; }
  AdMarkOrder AdMarkRank() const override { return AdMarkOrder::Car; }

  bool IsFreeze() const { return isFreeze; }
  /// Stores the flag, then locks or frees the car through its GunFreeze.
  void SetIsFreeze(bool freeze);
  /// Whether the engine is on.
  bool IsWorkEngine() const { return _isWorkEngine; }

  /// Hands this car to the scene's car panel, which opens for it.
  void Connect();
  /// Turns the car by degrees (positive: counter-clockwise).
  void Rotate(int value);
  /// Removes the car's object (wheels and all) from the scene.
  void DestroyCar();
  /// Switches the engine; the first use of a car due an advertisement also clears its mark (the
  /// catalogue record is left as it is).
  void Use();
  /// Switches the engine: the drive starts or stops (without a CarMove only the flag changes).
  void UseAfterAds();
  /// Turns the car to face the other way, keeping its tilt.
  void RotateY();
  /// Rewrites the car's catalogue record after a watched advertisement.
  void UpdateBlock();

  /// Notes in the preferences that a car has appeared.
  void OnStart() override;

 private:
  bool _isWorkEngine = false;
};

}  // namespace game
