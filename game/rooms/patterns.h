// What every room branch is made of: the background, remarks made once, hotspots
// and the wrong-item reply, walls, scripted walks, the white flash, scripted room
// changes, hazards, fainting in a hazardous room, the companion's death and glow
// lines. The fade and wait loops they use are the scene frame's (scene.h).
#pragma once

#include <initializer_list>

#include "game/scenes/scene.h"
#include "platform/platform.h"

// Room art is stored at half size and always drawn doubled from the top-left corner.
void DrawRoomBackground(const TImage& image);

// One speech bubble as the rooms queue it: its cell (columns of 16, rows of 20
// pixels), line count, texts, delay in frames and speaker.
struct Remark {
  Int x, y, lines;
  const char* txt1;
  const char* txt2;
  Int delay;
  Byte who;
};
void Say(const Remark& remark);
void Say(std::initializer_list<Remark> remarks);

// A remark made once: while `flag` is 0 and `when` holds, queues the bubbles and
// sets the flag 1. The flag is saved, so the remark never comes again. Answers
// whether it spoke.
bool OneShotRemark(Byte& flag, bool when, std::initializer_list<Remark> remarks);

// A hotspot of a room: the gate with the room's silence (no "AHA" remark). True on
// the frame the use succeeds.
bool Hotspot(Int x1, Int x2, Int itemNeeded, const String& sound, Int pose);
// The crawl-in ducts: the kneeling gate, silent.
bool KneelHotspot(Int x1, Int x2, Int itemNeeded, const String& sound, Int pose);

// An item-switch hotspot: the selected kind is read first (into numreturn), then the
// gate is asked with no item needed. Right: the use was made with `kind`; Wrong:
// with any other kind or an empty slot; None: no use this frame.
enum class ItemUse { None, Right, Wrong };
ItemUse ItemSwitch(Int x1, Int x2, Int kind, const String& sound, Int pose);
// "...but not the " + the name of the selected kind (numreturn) + `ending`. An empty
// slot names item 0, whose name is a blank.
String WrongItemReply(const char* ending);

// Walls: past the limit the player is set back on it. The branch runs before the
// walk of the frame, so a player who keeps walking into a wall is drawn at most one
// step past it. True when the wall held the player.
bool LeftWall(Float limit);
bool RightWall(Float limit);

// One frame of a scripted walk of the player: Xpos moves by dx, the walk frame steps
// (backwards when asked), the figure is drawn with Frame facing right or Frame + 10
// facing left, and Idle is 0. The branch tests its own target.
void ScriptedWalkStep(Float dx, bool backwards);
// The standing frame of the facing: 7 right, 19 left.
Int StandingFrame();

// A frame counter that nothing ever resets: it stops at the largest Int instead of
// wrapping round to values that would start its sequence again.
void CountUp(Int& counter);

// A full-screen white rectangle shown for one frame and 100 ms.
void WhiteFlash();

// A scripted change of room: the bubbles cleared (unless kept), the old room faded
// out, the player placed in the new room, the new room faded in; the strip and the
// pose reset. A missing old-room pass fades out a grab of the picture drawn so far.
struct RoomChange {
  Int screen;
  Float xpos;
  Int retning = -1;        // -1: unchanged
  Int overrideFrame = -1;  // -1: unchanged
  Int leftmost = -1;       // -1: the strip unchanged
  Int rightmost = -1;
  bool keepBubbles = false;
};
void RoomTransition(const RoomChange& change, const PassDraw& oldRoom, const PassDraw& newRoom);

// Hazard tests. The player's visible pixels against a hazard's frame (the sheet of
// the pose shown: walking or idle); the answer is left in the scratch `a` and a hit
// sets LoseEnergy 1. True on a hit.
bool PlayerTouches(const TImage& hazard, Int hx, Int hy, Int hazardFrame);
// The player's upright segment (x + 85, y + 16 to y + 100) crossing a beam.
bool PlayerCrossedBy(Float x1, Float y1, Float x2, Float y2);

// The faint of a hazardous room, in the frame of the hit (the branch tests its own
// entry): the faint; the player put back at the room's safe x with the room's own
// resets; the room drawn still and grabbed; getting up while faints remain. Runs
// for the rooms of its table only.
void EnergyLossStep();
// The death of the steered companion in the current room (its table), run to its
// end in this call: the still, the dimming, the page, Enter, and either the
// getting-up in the room's restart room or the end of the game.
void CompanionDeathSequence();

// Glow lines over the glow-dot texture, caps on. Rooms that draw in the light blend
// open and close a batch around their lines; the others draw in the alpha blend and
// close with the dot off screen.
void BeginLightGlow();
void EndLightGlow();
void GlowLine(Float x1, Float y1, ARGB colour1, Float x2, Float y2, ARGB colour2, Float width);
void EndAlphaGlow();
// Flickering beams show on about half of the frames.
bool BeamFlickersOn();
// The charged guns' colour: opaque, random colour bits drawn anew each time.
ARGB ChargedGunColour();

inline constexpr ARGB kDefenceLaser = 0xFFFF3919u;  // width 36
inline constexpr ARGB kStunBeam = 0xFFFF4040u;      // width 48
inline constexpr ARGB kScanner = 0xFF00C0FFu;       // width 26
inline constexpr ARGB kGuardBeam = 0xFFFF40C0u;     // width 26, the robot gun 48
