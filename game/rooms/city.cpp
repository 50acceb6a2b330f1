#include "game/rooms/city.h"

#include "game/frame/assets.h"
#include "game/frame/companion.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

void Branch64() { DrawRoomBackground(Screen64); }
void Branch65() { DrawRoomBackground(Screen65); }
void Branch66() { DrawRoomBackground(Screen66); }
void Branch67() { DrawRoomBackground(Screen67); }
void Branch68() { DrawRoomBackground(Screen68); }
void Branch69() { DrawRoomBackground(Screen69); }
void Branch70() { DrawRoomBackground(Screen70); }
void Branch71() { DrawRoomBackground(Screen71); }

void CompanionRestartBefore70() { Particles2_list.Clear(); }
void CompanionRestartPicture70() { DrawRoomBackground(Screen71); }
void CompanionRestartBeforeItems70() { DrawTobbleAndShadow(); }

void CompanionResetFlags70() {
  Screen70ShiftgateActive = 0;
  Screen70MaterializeZorvak = 0;
  Screen70ShieldMsg = 0;
  Screen70ZorvakActive = 0;
  Screen70ZorvakDir = 1;
  Screen70ZorvakYpos = 0;
  Screen70ZorvakTalk = 0;
  Screen70ZorvakTalkDelay = 0;
  Screen70ZorvakDead = 0;
  Screen71DontShowTobble = 0;
  Screen70KillPelka = 0;
  Screen70BulletX = 0;
}
