/*
 * Drives a five-question quiz from the touch handler: a tap on a question stores its number in
 * i_btn and shows its line, and a tap on O or X is then judged against that number. Right answers
 * collect in _arr, and the door opens once _arr matches kAnswer in full. init_stage dereferences
 * the question buttons, so Create_stage has to run first.
 */
#include "stage/STAGE10.h"

#include "Popup/Talk.h"
#include "stage/RoomTemplate.h"

void STAGE10::Create_stage() {
  Global::count_hint = 0;
  Global::turn_hint = 0;
  for (auto* q : questions()) *q = eng::Button::make(Global::tex("btn_qMark1"));
}

void STAGE10::init_stage() {
  room::beginEntry(STAGE_NUMBER, "img_back7");
  room::setDoor("img_door2", 305, 170, 1.3f, 1.3f);
  room::setCaption("title_010");
  room::add({Global::text_title, Global::img_door, Global::btn_hint});

  // A replay asks all five again: the right answers of the last attempt are forgotten.
  i_btn = 0;
  _arr = {};
  const auto qs = questions();
  for (size_t k = 0; k < qs.size(); ++k) {
    auto& q = **qs[k];
    q.setUpState(Global::tex("btn_qMark1"));
    q.x = 70.0f + 150.0f * static_cast<float>(k), q.y = 380;
    room::add(*qs[k]);
  }

  room::setHintLabel();
  addTouchHandler();
}

void STAGE10::touch_event(eng::TouchEvent& e) {
  if (room::commonBegan(e, [this] { open_hint(); })) return;
  if (e.phase == eng::TouchPhase::Began && e.target) {
    auto& talk = *Global::_talk;
    if (e.target == talk.btn_o.get()) {
      answer('o');
      return;
    }
    if (e.target == talk.btn_x.get()) {
      answer('x');
      return;
    }
    const auto qs = questions();
    for (size_t k = 0; k < qs.size(); ++k) {
      if (e.target == qs[k]->get()) {
        // An answered question keeps its mark and says nothing.
        if (_arr[k].empty()) ask(static_cast<int>(k) + 1);
        return;
      }
    }
  }
  room::commonEnded(e, STAGE_NUMBER, [this] { remove_stage(); }, [this] { init_stage(); });
}

void STAGE10::ask(int question) {
  i_btn = question;
  Global::_talk->set_text(1, Global::text("talk10_00" + std::to_string(question)));
  Global::_talk->init_Talk();
}

void STAGE10::answer(char given) {
  Global::playEffect("sound_btn");
  Global::_talk->remove_Talk();
  // Questions count from 1 and the arrays from 0, so question 2 is judged against kAnswer[1], 'o'.
  // The range test comes first and keeps the entry value 0 from becoming an index.
  if (i_btn >= 1 && i_btn <= 5 && kAnswer[static_cast<size_t>(i_btn - 1)] == given) {
    const auto k = static_cast<size_t>(i_btn - 1);
    _arr[k] = std::string(1, given);
    (*questions()[k])->setUpState(Global::tex("btn_qMark2"));
  } else {
    Die();
  }
  check_value();
}

// An unanswered place holds an empty string, which equals no answer, so the check stops there and
// the door stays shut.
void STAGE10::check_value() {
  for (size_t k = 0; k < kAnswer.size(); ++k)
    if (_arr[k] != std::string(1, kAnswer[k])) return;
  Open();
}

void STAGE10::Open() { room::open(STAGE_NUMBER); }

void STAGE10::Die() { room::die(); }

// Hint 1 is five lines, one for each question; hint 2 is one line.
void STAGE10::open_hint() { room::openHint(STAGE_NUMBER, 5, 1); }

void STAGE10::remove_stage() {
  room::leave();
  removeTouchHandler();
  // questions() hands out pointers to the members, so the reset empties the members themselves.
  for (auto* q : questions()) {
    room::remove(*q);
    q->reset();
  }
}
