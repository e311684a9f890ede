#pragma once
// Room 12: the card order. Seven playing cards (the kings of hearts, spades and clubs, a joker, and
// the 4, 5 and 10 of diamonds) lie above seven empty card places; the caption, on a dark band of
// its own, says where each card belongs. Cards are dragged into the places; a card let go over a
// free place snaps into it, anywhere else it goes home. Once all seven places hold a card the
// order is judged: spades king, 5, 10, hearts king, joker, clubs king, 4 opens the door.
#include <array>

#include "Global.h"
#include "Global_STATUS.h"
#include "stage/Room.h"

class STAGE12 : public Room {
 public:
  ROOM_INTERFACE(STAGE12, 12);
  // One place against the dragged card: lit while the card's top-left corner lies in its window
  // (the card then goes above every other card), plain otherwise.
  void Set_Move(const CButtonPtr& card, const CImagePtr& slot);
  // The drop of a card where it now lies, then the judgement once every place holds a card.
  void Set_end(const CButtonPtr& card);

  // A card's top-left corner (x, y) is in a place's window when place.x - 30 <= x <= place.x +
  // width - 40 and place.y - 50 <= y <= place.y + height - 40, every bound included.
  static bool inWindow(const eng::DisplayObject& card, const eng::DisplayObject& slot);
  // The cards' tags in places 1 to 7 that open the door.
  static constexpr std::array<int, 7> kAnswer = {4, 5, 7, 1, 3, 6, 2};
  // A card's home: its tag t (1 to 7) puts it at (70 + 100 (t - 1), 170).
  static eng::Point home(int tag) { return {70.0f + 100.0f * static_cast<float>(tag - 1), 170}; }

  std::shared_ptr<eng::Quad> _quad;  // the band behind the caption
  TextFieldPtr _title;               // the room's own caption field
  // Tags 1 to 7 in this order: hearts king, 4, joker, spades king, 5, clubs king, 10.
  CButtonPtr btn_king1, btn_4, btn_joker, btn_king2, btn_5, btn_king3, btn_10;
  CImagePtr img_card1, img_card2, img_card3, img_card4, img_card5, img_card6, img_card7;
  std::array<int, 7> _arr = {0, 0, 0, 0, 0, 0, 0};  // the tag of the card in each place, 0 = empty

 private:
  void Open();
  void Die();
  std::array<CButtonPtr, 7> cards() const;
  std::array<CImagePtr, 7> slots() const;
  // The card this touch began on, or null.
  CButtonPtr cardOf(const eng::TouchEvent& e) const;
  void goHome(const CButtonPtr& card);
  void forget(int tag);  // empties the place that holds this card, if any
  void plainSlots();
};
