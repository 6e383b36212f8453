/*
 * Sets both effects on each enable: level 0 or below turns them off, 1 and above turns them on,
 * and unset references are skipped.
 */
#include "game/foundation/ResolutionHelper.h"

#include "game/foundation/DevicePlatform.h"

void ResolutionHelper::OnEnable() {
  if (DevicePlatform::Current().GetQualityLevel() <= 0) {
    DisablePPS();
  } else {
    EnablePPS();
  }
}

void ResolutionHelper::EnablePPS() {
  if (mppRef) mppRef->SetEnabled(true);
  if (outlinerRef) outlinerRef->SetEnabled(true);
}

void ResolutionHelper::DisablePPS() {
  if (mppRef) mppRef->SetEnabled(false);
  if (outlinerRef) outlinerRef->SetEnabled(false);
}
