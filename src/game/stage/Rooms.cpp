#include "stage/Rooms.h"

#include <memory>

#include "Global.h"
#include "Intro_end.h"
#include "Popup/Talk.h"
#include "stage/STAGE1.h"
#include "stage/STAGE2.h"
#include "stage/STAGE3.h"
#include "stage/STAGE4.h"
#include "stage/STAGE5.h"
#include "stage/STAGE6.h"
#include "stage/STAGE7.h"
#include "stage/STAGE8.h"
#include "stage/STAGE9.h"
#include "stage/STAGE10.h"
#include "stage/STAGE12.h"
#include "stage/STAGE13.h"
#include "stage/STAGE14.h"
#include "stage/STAGE15.h"
#include "stage/STAGE16.h"
#include "stage/STAGE17.h"
#include "stage/STAGE18.h"
#include "stage/STAGE19.h"
#include "stage/STAGE20.h"
#include "stage/STAGE21.h"
#include "stage/STAGE22.h"
#include "stage/STAGE23.h"
#include "stage/STAGE24.h"
#include "stage/STAGE25.h"
#include "stage/STAGE26.h"
#include "stage/STAGE27.h"
#include "stage/STAGE28.h"
#include "stage/STAGE29.h"
#include "stage/STAGE30.h"

namespace Rooms {

void createAll() {
  Global::_stage1 = std::make_shared<STAGE1>();
  Global::_stage2 = std::make_shared<STAGE2>();
  Global::_stage3 = std::make_shared<STAGE3>();
  Global::_stage4 = std::make_shared<STAGE4>();
  Global::_stage5 = std::make_shared<STAGE5>();
  Global::_stage6 = std::make_shared<STAGE6>();
  Global::_stage7 = std::make_shared<STAGE7>();
  Global::_stage8 = std::make_shared<STAGE8>();
  Global::_stage9 = std::make_shared<STAGE9>();
  Global::_stage10 = std::make_shared<STAGE10>();
  Global::_stage12 = std::make_shared<STAGE12>();
  Global::_stage13 = std::make_shared<STAGE13>();
  Global::_stage14 = std::make_shared<STAGE14>();
  Global::_stage15 = std::make_shared<STAGE15>();
  Global::_stage16 = std::make_shared<STAGE16>();
  Global::_stage17 = std::make_shared<STAGE17>();
  Global::_stage18 = std::make_shared<STAGE18>();
  Global::_stage19 = std::make_shared<STAGE19>();
  Global::_stage20 = std::make_shared<STAGE20>();
  Global::_stage21 = std::make_shared<STAGE21>();
  Global::_stage22 = std::make_shared<STAGE22>();
  Global::_stage23 = std::make_shared<STAGE23>();
  Global::_stage24 = std::make_shared<STAGE24>();
  Global::_stage25 = std::make_shared<STAGE25>();
  Global::_stage26 = std::make_shared<STAGE26>();
  Global::_stage27 = std::make_shared<STAGE27>();
  Global::_stage28 = std::make_shared<STAGE28>();
  Global::_stage29 = std::make_shared<STAGE29>();
  Global::_stage30 = std::make_shared<STAGE30>();
}

bool built(int id) {
  switch (id) {
    case 5:
    case 11:
      return STAGE5::kBuilt;
    case 1:
      return STAGE1::kBuilt;
    case 2:
      return STAGE2::kBuilt;
    case 3:
      return STAGE3::kBuilt;
    case 4:
      return STAGE4::kBuilt;
    case 6:
      return STAGE6::kBuilt;
    case 7:
      return STAGE7::kBuilt;
    case 8:
      return STAGE8::kBuilt;
    case 9:
      return STAGE9::kBuilt;
    case 10:
      return STAGE10::kBuilt;
    case 12:
      return STAGE12::kBuilt;
    case 13:
      return STAGE13::kBuilt;
    case 14:
      return STAGE14::kBuilt;
    case 15:
      return STAGE15::kBuilt;
    case 16:
      return STAGE16::kBuilt;
    case 17:
      return STAGE17::kBuilt;
    case 18:
      return STAGE18::kBuilt;
    case 19:
      return STAGE19::kBuilt;
    case 20:
      return STAGE20::kBuilt;
    case 21:
      return STAGE21::kBuilt;
    case 22:
      return STAGE22::kBuilt;
    case 23:
      return STAGE23::kBuilt;
    case 24:
      return STAGE24::kBuilt;
    case 25:
      return STAGE25::kBuilt;
    case 26:
      return STAGE26::kBuilt;
    case 27:
      return STAGE27::kBuilt;
    case 28:
      return STAGE28::kBuilt;
    case 29:
      return STAGE29::kBuilt;
    case 30:
      return STAGE30::kBuilt;
    default:
      return false;
  }
}

void create(int id) {
  switch (id) {
    case 1:
      Global::_stage1->Create_stage();
      return;
    case 2:
      Global::_stage2->Create_stage();
      return;
    case 3:
      Global::_stage3->Create_stage();
      return;
    case 4:
      Global::_stage4->Create_stage();
      return;
    case 5:
    case 11:
      Global::_stage5->Create_stage();
      return;
    case 6:
      Global::_stage6->Create_stage();
      return;
    case 7:
      Global::_stage7->Create_stage();
      return;
    case 8:
      Global::_stage8->Create_stage();
      return;
    case 9:
      Global::_stage9->Create_stage();
      return;
    case 10:
      Global::_stage10->Create_stage();
      return;
    case 12:
      Global::_stage12->Create_stage();
      return;
    case 13:
      Global::_stage13->Create_stage();
      return;
    case 14:
      Global::_stage14->Create_stage();
      return;
    case 15:
      Global::_stage15->Create_stage();
      return;
    case 16:
      Global::_stage16->Create_stage();
      return;
    case 17:
      Global::_stage17->Create_stage();
      return;
    case 18:
      Global::_stage18->Create_stage();
      return;
    case 19:
      Global::_stage19->Create_stage();
      return;
    case 20:
      Global::_stage20->Create_stage();
      return;
    case 21:
      Global::_stage21->Create_stage();
      return;
    case 22:
      Global::_stage22->Create_stage();
      return;
    case 23:
      Global::_stage23->Create_stage();
      return;
    case 24:
      Global::_stage24->Create_stage();
      return;
    case 25:
      Global::_stage25->Create_stage();
      return;
    case 26:
      Global::_stage26->Create_stage();
      return;
    case 27:
      Global::_stage27->Create_stage();
      return;
    case 28:
      Global::_stage28->Create_stage();
      return;
    case 29:
      Global::_stage29->Create_stage();
      return;
    case 30:
      Global::_stage30->Create_stage();
      return;
    default:
      return;
  }
}

void enter(int id) {
  switch (id) {
    case 1:
      Global::_stage1->init_stage();
      return;
    case 2:
      Global::_stage2->init_stage();
      return;
    case 3:
      Global::_stage3->init_stage();
      return;
    case 4:
      Global::_stage4->init_stage();
      return;
    case 5:
      Global::_stage5->init_stage5();
      return;
    case 11:
      Global::_stage5->init_stage11();
      return;
    case 6:
      Global::_stage6->init_stage();
      return;
    case 7:
      Global::_stage7->init_stage();
      return;
    case 8:
      Global::_stage8->init_stage();
      return;
    case 9:
      Global::_stage9->init_stage();
      return;
    case 10:
      Global::_stage10->init_stage();
      return;
    case 12:
      Global::_stage12->init_stage();
      return;
    case 13:
      Global::_stage13->init_stage();
      return;
    case 14:
      Global::_stage14->init_stage();
      return;
    case 15:
      Global::_stage15->init_stage();
      return;
    case 16:
      Global::_stage16->init_stage();
      return;
    case 17:
      Global::_stage17->init_stage();
      return;
    case 18:
      Global::_stage18->init_stage();
      return;
    case 19:
      Global::_stage19->init_stage();
      return;
    case 20:
      Global::_stage20->init_stage();
      return;
    case 21:
      Global::_stage21->init_stage();
      return;
    case 22:
      Global::_stage22->init_stage();
      return;
    case 23:
      Global::_stage23->init_stage();
      return;
    case 24:
      Global::_stage24->init_stage();
      return;
    case 25:
      Global::_stage25->init_stage();
      return;
    case 26:
      Global::_stage26->init_stage();
      return;
    case 27:
      Global::_stage27->init_stage();
      return;
    case 28:
      Global::_stage28->init_stage();
      return;
    case 29:
      Global::_stage29->init_stage();
      return;
    case 30:
      Global::_stage30->init_stage();
      return;
    default:
      return;
  }
}

void startFresh(int id) {
  create(id);
  enter(id);
}

void remove_stage(int id) {
  switch (id) {
    case 1:
      Global::_stage1->remove_stage();
      return;
    case 2:
      Global::_stage2->remove_stage();
      return;
    case 3:
      Global::_stage3->remove_stage();
      return;
    case 4:
      Global::_stage4->remove_stage();
      return;
    case 5:
    case 11:
      Global::_stage5->remove_stage();
      return;
    case 6:
      Global::_stage6->remove_stage();
      return;
    case 7:
      Global::_stage7->remove_stage();
      return;
    case 8:
      Global::_stage8->remove_stage();
      return;
    case 9:
      Global::_stage9->remove_stage();
      return;
    case 10:
      Global::_stage10->remove_stage();
      return;
    case 12:
      Global::_stage12->remove_stage();
      return;
    case 13:
      Global::_stage13->remove_stage();
      return;
    case 14:
      Global::_stage14->remove_stage();
      return;
    case 15:
      Global::_stage15->remove_stage();
      return;
    case 16:
      Global::_stage16->remove_stage();
      return;
    case 17:
      Global::_stage17->remove_stage();
      return;
    case 18:
      Global::_stage18->remove_stage();
      return;
    case 19:
      Global::_stage19->remove_stage();
      return;
    case 20:
      Global::_stage20->remove_stage();
      return;
    case 21:
      Global::_stage21->remove_stage();
      return;
    case 22:
      Global::_stage22->remove_stage();
      return;
    case 23:
      Global::_stage23->remove_stage();
      return;
    case 24:
      Global::_stage24->remove_stage();
      return;
    case 25:
      Global::_stage25->remove_stage();
      return;
    case 26:
      Global::_stage26->remove_stage();
      return;
    case 27:
      Global::_stage27->remove_stage();
      return;
    case 28:
      Global::_stage28->remove_stage();
      return;
    case 29:
      Global::_stage29->remove_stage();
      return;
    case 30:
      Global::_stage30->remove_stage();
      return;
    default:
      return;
  }
}

void open_hint(int id) {
  switch (id) {
    case 1:
      Global::_stage1->open_hint();
      return;
    case 2:
      Global::_stage2->open_hint();
      return;
    case 3:
      Global::_stage3->open_hint();
      return;
    case 4:
      Global::_stage4->open_hint();
      return;
    case 5:
    case 11:
      Global::_stage5->open_hint();
      return;
    case 6:
      Global::_stage6->open_hint();
      return;
    case 7:
      Global::_stage7->open_hint();
      return;
    case 8:
      Global::_stage8->open_hint();
      return;
    case 9:
      Global::_stage9->open_hint();
      return;
    case 10:
      Global::_stage10->open_hint();
      return;
    case 12:
      Global::_stage12->open_hint();
      return;
    case 13:
      Global::_stage13->open_hint();
      return;
    case 14:
      Global::_stage14->open_hint();
      return;
    case 15:
      Global::_stage15->open_hint();
      return;
    case 16:
      Global::_stage16->open_hint();
      return;
    case 17:
      Global::_stage17->open_hint();
      return;
    case 18:
      Global::_stage18->open_hint();
      return;
    case 19:
      Global::_stage19->open_hint();
      return;
    case 20:
      Global::_stage20->open_hint();
      return;
    case 21:
      Global::_stage21->open_hint();
      return;
    case 22:
      Global::_stage22->open_hint();
      return;
    case 23:
      Global::_stage23->open_hint();
      return;
    case 24:
      Global::_stage24->open_hint();
      return;
    case 25:
      Global::_stage25->open_hint();
      return;
    case 26:
      Global::_stage26->open_hint();
      return;
    case 27:
      Global::_stage27->open_hint();
      return;
    case 28:
      Global::_stage28->open_hint();
      return;
    case 29:
      Global::_stage29->open_hint();
      return;
    case 30:
      Global::_stage30->open_hint();
      return;
    default:
      return;
  }
}

void rootTap(int id) {
  auto closeTalk = [](int& stageNum) {
    if (stageNum != 4) return;
    Global::_talk->remove_Talk();
    stageNum = 1;
  };
  switch (id) {
    case 7:
      closeTalk(Global::_stage7->stageNum);
      return;
    case 14:
      closeTalk(Global::_stage14->stageNum);
      return;
    case 26:
      closeTalk(Global::_stage26->stageNum);
      return;
    case 30:
      if (Global::_stage30->stageNum != 3) return;
      Global::_stage30->stageNum = 1;
      Global::_stage30->remove_stage();
      Global::_end->Create_intro();
      Global::_end->init_intro();
      return;
    default:
      return;
  }
}

}  // namespace Rooms
