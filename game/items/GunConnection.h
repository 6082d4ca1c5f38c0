#pragma once
// A gun's connection: its selection (it hands itself to the gun panel), its freeze flag, turn and
// removal, single shots limited by the reload time, continuous fire as one timed routine, and the
// ad mark.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ads/AdMark.h"
#include "game/shop/AdMarkCarrier.h"

namespace game {

class GunShoot;

class GunConnection : public eng::Component, public IAdMarkCarrier {
 public:
  /// Seconds: the shortest time between two single shots, and the period of continuous fire.
  float _reloadTime = 1;
  /// The GunShoot of this object, taken before the first frame.
  eng::Ref<GunShoot> gunShoot;
  bool _isFreeze = false;
  /// Continuous fire is on.
  bool _isShooting = false;
  /// Game seconds of the last shot.
  float _lastShotTime = 0;
  /// NeedShowAds, BlockName, CountMax.
  AdMark adMark;

  bool IsFreeze() const { return _isFreeze; }
  /// Stores the flag and locks or frees the gun's body.
  void SetIsFreeze(bool freeze);
  /// Reads and writes the continuous-fire flag only (no routine starts or stops).
  bool IsShooting() const { return _isShooting; }
  void SetIsShooting(bool shooting) { _isShooting = shooting; }

  /// Hands this gun to the scene's gun panel, which opens for it.
  void Connect();
  /// Turns the gun by degrees (positive: counter-clockwise); in a hand, about its grip.
  void Rotate(int value);
  /// Mirrors the gun left-right on the screen: it then points and fires the other way.
  void Mirror();
  /// Removes the gun's object (its fire routine ends with it).
  void DestroyGun();

  /// A single shot with the single-shot clip, dropped while the reload time has not passed.
  void OneShotAfterAds();
  /// Switches continuous fire on (a new fire routine, first shot at once) or off (the routine stops).
  void ShootingAfterAds();
  void Shot() { OneShotAfterAds(); }
  void Shooting() { ShootingAfterAds(); }
  /// Continuous fire off: the flag cleared and the fire routine, if one runs, stopped.
  void StopShooting();
  /// Records the shot time and fires.
  void MakeShot();
  float GetReloadTime() const { return _reloadTime; }
  /// After a watched advertisement: rewrites this gun's catalogue record.
  void UpdateBlock();

  /// True while a fire routine of this gun is running.
  bool FireRoutineRunning() const { return bool(_fireRoutine); }

  AdMark& GetAdMark() override { return adMark; }
  AdMarkOrder AdMarkRank() const override { return AdMarkOrder::Gun; }

  void OnStart() override;
  void OnDisable() override;

 private:
  eng::Routine FireRoutine();
  eng::RoutineHandle _fireRoutine;
};

}  // namespace game
