#include "game/frame/panel.h"

#include <memory>

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

namespace {

constexpr Int kMessages = 7;
constexpr Int kSlotY = 647;
constexpr Int kSlotX[3] = {70, 171, 272};

// The selected item swells from two thirds of its size to 1.2 and back, one degree
// of the pulse per panel drawn.
void DrawSelectedItem(Int x, Int kind) {
  ItemPulse = ItemPulse + 1.0f;
  if (ItemPulse > 144.0f) ItemPulse = 34.0f;
  const double s = 1.2 * Sin(double(ItemPulse));
  SetScale(s, s);
  DrawImage(ItemsGFX, x, kSlotY, kind);
  SetScale(1, 1);
  DrawText("The " + TableAt(ItemDescriptions, kind) + " is selected.", 32, 716);
}

void DrawPanel(const String& roomName, bool showName) {
  DrawImage(Panel, 0, 566, 0);
  if (showName) WriteFont(roomName, 44.5f, 29.5f, 16, 0);
  if (Health > 0) DrawImage(SkullGFX, 401, 566, WrapSub(Health, 1));

  Int slot = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    const Int x = kSlotX[slot < 2 ? slot : 2];  // a fourth entry would share the last slot
    DrawImage(ItemsGFX, x, kSlotY, 0);  // the slot's backdrop
    if (slot == ItemSelected) {
      DrawSelectedItem(x, entry->whichtype);
    } else {
      DrawImage(ItemsGFX, x, kSlotY, entry->whichtype);
    }
    ++slot;
  }

  a = 722;  // the newest message on the bottom line
  for (Messages* m : Messages_list) {
    DrawText(m->txt, 720, a);
    a = WrapSub(a, 15);
  }
}

}  // namespace

Int ShowPanel() {
  TraceCall("ShowPanel");
  DrawPanel(TableAt(RoomDescriptions, Screen), GameOver == 0);
  return 0;
}

Int ShowPanelLift() {
  DrawPanel("Lift shaft", true);
  return 0;
}

Int AddMessage(const String& txt, Int kind) {
  if (kind != 0) return 0;
  auto m = std::make_unique<Messages>();
  m->txt = txt;
  Messages_list.AddFirst(std::move(m));
  if (Messages_list.Count() > kMessages) Messages_list.RemoveLast();
  return 0;
}

Int ShowMessages() { return 0; }
