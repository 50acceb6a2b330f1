// Playing the real game by keys, as a player would: a script of steps (walk to a
// place, take, select an item, use, wait for a scene, check a milestone) run from
// the frame hook while MainGame plays headless. A step that cannot finish names
// itself in the failure.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/frame/mainloop.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"

namespace storykit {

struct Step {
  String name;
  // Called at every hook call (each flip, each headless Delay) until it answers
  // true; `frames` counts the flips since the step began.
  std::function<bool(long frames)> act;
  long maxFrames = 4000;
};

inline bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

inline bool Lies(Int kind, Int room) {
  for (items* i : Items_list)
    if (i->whichtype == kind && i->screen == room) return true;
  return false;
}

inline bool InShip() { return Screen >= 5 && Screen <= 7; }

inline void Release() { ReleaseAllKeys(); }

inline void Hold(Int key) {
  if (KeyDown(key) == 0) KeyPressEvent(key);
}

// Walks (through room edges) to within one step of x in `room`.
inline Step WalkTo(Int room, Float x, long maxFrames = 4000) {
  return {"walk to room " + std::to_string(room) + " x " + std::to_string(int(x)),
          [room, x](long) {
            // Only the walk keys: a scene's page waits for a held Enter meanwhile.
            if (DisableMovement == 1 || OverrideFrame != 0 || Examining != 0) {
              for (Int k : {leftkey, rightkey})
                if (KeyDown(k)) KeyReleaseEvent(k);
              return false;
            }
            if (Screen == room && std::fabs(Xpos - x) < 5.0f) {
              Release();
              return true;
            }
            const bool right = Screen < room || (Screen == room && Xpos < x);
            if (KeyDown(right ? leftkey : rightkey)) KeyReleaseEvent(right ? leftkey : rightkey);
            Hold(right ? rightkey : leftkey);
            return false;
          },
          maxFrames};
}

// Walks to the item of `kind` lying in `room` (the first one), to take it.
inline Step WalkToItem(Int room, Int kind) {
  auto walk = std::make_shared<Step>();
  return {"walk to item " + std::to_string(kind) + " in room " + std::to_string(room),
          [room, kind, walk](long frames) {
            if (!walk->act) {
              Float x = -10000;
              for (items* i : Items_list)
                if (i->screen == room && i->whichtype == kind) {
                  x = Float(i->x - 75);
                  break;
                }
              if (x < -9999) return false;
              *walk = WalkTo(room, x);
            }
            if (!walk->act(frames)) return false;
            walk->act = nullptr;
            return true;
          }};
}

// Walks left out of the ship's console room into the world outside.
inline Step LeaveShip() {
  return {"leave the ship", [](long) {
            if (!InShip()) {
              Release();
              return true;
            }
            Hold(leftkey);
            return false;
          }};
}

// One press of a key (held for one flip, then released once), then `settle` flips.
// The key is let go only once, so a wait for a key that a scene runs meanwhile
// (Enter at a page) is not undone.
inline Step Tap(Int key, const String& name, long settle = 2) {
  auto pressedAt = std::make_shared<long>(-1);
  auto released = std::make_shared<bool>(false);
  return {name, [key, settle, pressedAt, released](long frames) {
            if (*pressedAt < 0) {
              KeyPressEvent(key);
              *pressedAt = frames;
              *released = false;
              return false;
            }
            if (!*released && frames >= *pressedAt + 1) {
              KeyReleaseEvent(key);
              *released = true;
            }
            if (*released && frames >= *pressedAt + 1 + settle) {
              *pressedAt = -1;
              return true;
            }
            return false;
          }};
}

// A key pressed as the last act of a script (leaving a menu that then returns).
inline Step PressAndLeave(Int key, const String& name) {
  return {name, [key](long) {
            KeyPressEvent(key);
            return true;
          }};
}

// The use key, then until the pose it started is over.
inline Step Use(const String& name = "use") {
  auto pressed = std::make_shared<bool>(false);
  auto released = std::make_shared<bool>(false);
  return {name, [pressed, released](long frames) {
            if (!*pressed) {
              KeyPressEvent(usekey);
              *pressed = true;
              *released = false;
              return false;
            }
            if (!*released && frames >= 1) {
              KeyReleaseEvent(usekey);
              *released = true;
            }
            if (*released && frames >= 3 && Examining == 0 && OverrideFrame == 0) {
              *pressed = false;
              return true;
            }
            return false;
          }};
}

inline Int SelectedKind() {
  Int slot = 0;
  for (ItemsCarried* c : ItemsCarried_list) {
    if (slot == ItemSelected) return c->whichtype;
    ++slot;
  }
  return 0;
}

// The select key until the selected slot holds `kind`.
inline Step Select(Int kind) {
  return {"select item " + std::to_string(kind), [kind](long frames) {
            if (SelectedKind() == kind) {
              Release();
              return true;
            }
            // A press every fourth flip, released in between.
            if (frames % 4 == 0) {
              KeyPressEvent(selectkey);
            } else if (KeyDown(selectkey)) {
              KeyReleaseEvent(selectkey);
            }
            return false;
          },
          60};
}

// Whether the last flip closed a play frame of the frame loop (not a scene's pass or
// a menu): the frame loop alone draws the enemies after the room. Feed every traced
// call to NoteCall from the test's call hook.
inline bool& PlayFrameSeen() {
  static bool seen = false;
  return seen;
}
// How often the game has entered the pause menu and MainGame, to follow a save and
// a continue through the menus.
inline long& PauseMenusSeen() {
  static long n = 0;
  return n;
}
inline long& GamesStarted() {
  static long n = 0;
  return n;
}
inline void NoteCall(const String& name) {
  if (name == "DrawScreen") PlayFrameSeen() = false;
  if (name == "ShowEnemies") PlayFrameSeen() = true;
  if (name == "PauseMenu") ++PauseMenusSeen();
  if (name == "MainGame") ++GamesStarted();
}

// At the console: the use key opens the world selector, the down key steps to
// `world`, the use key flies; done once the play frames go on after the vortex.
inline Step FlyTo(Int world) {
  auto phase = std::make_shared<int>(0);
  auto at = std::make_shared<long>(0);
  return {"fly to world " + std::to_string(world), [world, phase, at](long frames) {
            auto tap = [&](Int key) {
              if (frames % 4 == 0) {
                KeyPressEvent(key);
              } else if (KeyDown(key)) {
                KeyReleaseEvent(key);
              }
            };
            switch (*phase) {
              case 0:  // open the selector
                if (!PlayFrameSeen()) {
                  Release();
                  *phase = 1;
                  return false;
                }
                tap(usekey);
                return false;
              case 1:  // choose and fly
                if (PlayFrameSeen()) {
                  Release();
                  *phase = 2;
                  *at = frames;
                  return false;
                }
                tap(CurrentWorld == world ? usekey : downkey);
                return false;
              default:
                if (frames < *at + 3) return false;
                *phase = 0;
                return CurrentWorld == world && Screen == 5;
            }
          },
          4000};
}

inline Step WaitUntil(const String& name, std::function<bool()> done, long maxFrames = 4000) {
  return {name, [done](long) { return done(); }, maxFrames};
}

// Waits until no sequence owns the player and no bubble is left.
inline Step WaitForQuiet(long maxFrames = 6000) {
  return WaitUntil("wait until the player is free and all is said",
                   [] {
                     return DisableMovement == 0 && OverrideFrame == 0 && Examining == 0 &&
                            SpeechBubbles_list.IsEmpty();
                   },
                   maxFrames);
}

// A milestone: fails the test with the step's name when it does not hold.
inline Step Check(const String& name, std::function<bool()> holds) {
  return {name, [name, holds](long) {
            EXPECT_TRUE(holds()) << "milestone: " << name;
            return true;
          }};
}

inline Step Do(const String& name, std::function<void()> fn) {
  return {name, [fn](long) {
            fn();
            return true;
          }};
}

// Back into the ship at its door (standing at `x` in `room`), and the ship's talk
// when one is due.
inline std::vector<Step> Board(Int room, Float x = 800) {
  return {WalkTo(room, x), Tap(upkey, "into the ship"),
          WaitUntil("in the console room", [] { return Screen == 5; }, 300),
          WaitUntil("any ship talk is over",
                    [] { return InitiateOmbrelConversation == 0 && DisableMovement == 0; }, 4000)};
}

// Holds `key` until `done` answers true (a walk that a scene takes over on the way).
inline Step HoldUntil(Int key, const String& name, std::function<bool()> done,
                      long maxFrames = 4000) {
  return {name, [key, done](long) {
            if (done()) {
              Release();
              return true;
            }
            if (DisableMovement == 0) Hold(key);
            return false;
          },
          maxFrames};
}

// With every hand full, drops one carried item (not `keep`, never the tool) where
// the hero stands, to take another.
inline Step FreeAHand(Int keep = 0) {
  auto drop = std::make_shared<Step>();
  return {"free a hand", [keep, drop](long frames) {
            if (ItemsCarried_list.Count() < 3) {
              drop->act = nullptr;
              return true;
            }
            if (!drop->act) {
              Int kind = 0;
              for (ItemsCarried* c : ItemsCarried_list)
                if (c->whichtype != 1 && c->whichtype != keep) kind = c->whichtype;
              if (kind == 0) return false;
              const Step select = Select(kind);
              const Step tap = Tap(dropkey, "drop it");
              auto phase = std::make_shared<int>(0);
              auto since = std::make_shared<long>(0);
              drop->act = [select, tap, phase, since](long f) mutable {
                if (*phase == 0) {
                  if (!select.act(f)) return false;
                  *phase = 1;
                  *since = f;
                  return false;
                }
                return tap.act(f - *since);
              };
            }
            if (!drop->act(frames)) return false;
            drop->act = nullptr;
            return ItemsCarried_list.Count() < 3;
          },
          200};
}

// The values a save must keep, to compare the game before a save and after the
// continue.
struct Snapshot {
  Int screen = 0, world = 0, whoPlays = 0;
  Float x = 0;
  std::vector<Int> carried;
  std::vector<String> open;
  long lying = 0;
  static Snapshot Take() {
    Snapshot s{Screen, CurrentWorld, WhoPlays, Xpos, {}, {}, long(Items_list.Count())};
    for (ItemsCarried* c : ItemsCarried_list) s.carried.push_back(c->whichtype);
    for (const String& w : WorldsOpen) s.open.push_back(w);
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

// From play: Escape for the pause menu, S to save, Y to quit to the main menu, then
// the right key to "Continue" and Enter; done once the continued game plays its
// first frame with the state it saved.
inline Step SaveAndContinue(const String& where) {
  struct State {
    int phase = 0;
    long at = 0;
    long menus = 0, games = 0;
    bool right = false, enter = false;
    Snapshot before;
  };
  auto st = std::make_shared<State>();
  auto press = [](Int key) {
    if (KeyDown(key)) KeyReleaseEvent(key);
    KeyPressEvent(key);
  };
  return {"save and continue at " + where, [st, press](long frames) {
            const long since = frames - st->at;
            auto next = [&](int phase) {
              ReleaseAllKeys();
              st->phase = phase;
              st->at = frames;
            };
            switch (st->phase) {
              case 0:  // wait for a free play frame, then ask for the pause menu
                if (!PlayFrameSeen() || DisableMovement != 0 || OverrideFrame != 0 ||
                    Examining != 0)
                  return false;
                st->before = Snapshot::Take();
                st->menus = PauseMenusSeen();
                st->games = GamesStarted();
                press(KEY_ESCAPE);
                next(1);
                return false;
              case 1:  // in the pause menu: save
                if (PauseMenusSeen() == st->menus) return false;
                if (since < 2) return false;
                press(KEY_S);
                next(2);
                return false;
              case 2:  // the menu shows the save; quit the game
                if (since < 3) return false;
                press(KEY_Y);
                next(3);
                return false;
              case 3:  // at the main menu: "Continue", then Enter
                // Each key once: the hook also runs at waits within one frame.
                if (since >= 4 && !st->right) {
                  press(rightkey);
                  st->right = true;
                }
                if (since >= 8 && !st->enter) {
                  ReleaseAllKeys();
                  press(KEY_ENTER);
                  st->enter = true;
                }
                if (GamesStarted() > st->games) {
                  st->right = st->enter = false;
                  next(4);
                }
                return false;
              default:  // the continued game's first play frame
                if (!PlayFrameSeen()) return false;
                EXPECT_TRUE(Snapshot::Take() == st->before) << "the continue changed the game";
                st->phase = 0;
                return true;
            }
          },
          3000};
}

// A world's milestone, where the second run saves and continues from the menus.
inline bool& SaveAtMilestones() {
  static bool on = false;
  return on;
}
inline Step Milestone(const String& where) {
  Step save = SaveAndContinue(where);
  return {"milestone: " + where,
          [save](long frames) { return !SaveAtMilestones() || save.act(frames); }, 3000};
}

// Appends one part of a script to another.
inline void Append(std::vector<Step>& to, const std::vector<Step>& part) {
  to.insert(to.end(), part.begin(), part.end());
}

// Runs the steps from the frame hook while MainGame plays; stops the game after
// the last step. Answers the index of the step it stopped in (steps.size() when
// every step finished).
class Story {
 public:
  explicit Story(std::vector<Step> steps) : steps_(std::move(steps)) {}

  std::size_t Reached() const { return index_; }
  bool Finished() const { return index_ >= steps_.size(); }
  const String& Current() const {
    static const String done = "(finished)";
    return index_ < steps_.size() ? steps_[index_].name : done;
  }

  // Run it from the test's frame hook: OnFrame([&](long f) { story.Tick(f); }).
  void Tick(long frame) {
    if (index_ >= steps_.size()) throw HarnessStop{frame};
    if (startFrame_ < 0) startFrame_ = frame;
    Step& step = steps_[index_];
    const long frames = frame - startFrame_;
    if (frames > step.maxFrames) {
      ADD_FAILURE() << "step " << index_ << " (" << step.name << ") did not finish in "
                    << step.maxFrames << " frames; room " << Screen << " x " << Xpos
                    << ", item " << SelectedKind() << " selected of " << ItemsCarried_list.Count();
      throw HarnessStop{frame};
    }
    if (step.act(frames)) {
      ++index_;
      startFrame_ = -1;
    }
  }

 private:
  std::vector<Step> steps_;
  std::size_t index_ = 0;
  long startFrame_ = -1;
};


// Walks to a place in `room` where the item of `kind` is within reach and no item
// laid before it (which a take would pick first) is, then takes it. Where none is
// clear, what lies on top is taken first, while a hand is free.
inline Step TakeItem(Int room, Int kind) {
  struct State {
    int phase = 0;
    Step walk, take;
  };
  auto st = std::make_shared<State>();
  return {"take item " + std::to_string(kind) + " in room " + std::to_string(room),
          [room, kind, st](long frames) {
            if (st->phase == 0) {
              // In reach: the item's x strictly between Xpos + 38 and Xpos + 113.
              auto reaches = [](Float at, const items* i) {
                return Float(i->x) - 38.0f > at && Float(i->x) + 37.0f < at + 150.0f;
              };
              std::vector<const items*> before;
              const items* target = nullptr;
              for (items* i : Items_list) {
                if (i->screen != room) continue;
                if (i->whichtype == kind) {
                  target = i;
                  break;
                }
                if (i->DenyPickup == 0) before.push_back(i);
              }
              if (!target) return false;
              const Float centre = Float(target->x) - 75;
              Float best = -10000;
              // Each place with its walking slack (5 px either way) clear of the others.
              for (Float at = centre - 32; at <= centre + 32; at += 1) {
                bool clear = true;
                for (Float d : {-5.0f, 0.0f, 5.0f})
                  for (const items* o : before) clear = clear && !reaches(at + d, o);
                if (clear && std::fabs(at - centre) < std::fabs(best - centre)) best = at;
              }
              if (best < -9999) best = centre;
              st->walk = WalkTo(room, best);
              st->take = Tap(pickupkey, "take it");
              st->phase = 1;
            }
            if (st->phase == 1) {
              if (!st->walk.act(frames)) return false;
              st->phase = 2;
            }
            if (!st->take.act(frames)) return false;
            st->phase = 0;
            return Carries(kind) || ItemsCarried_list.Count() >= 3;
          }};
}

// Waits for `done` on a play frame of the frame loop, not within a scene's passes
// (a scene may set its flags before it is over).
inline Step WaitInPlay(const String& name, std::function<bool()> done, long maxFrames = 4000) {
  return WaitUntil(name, [done] { return PlayFrameSeen() && done(); }, maxFrames);
}

}  // namespace storykit
