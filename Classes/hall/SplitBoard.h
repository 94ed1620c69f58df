// The board of the door sign and the celebration. Its halves can part to make room for a native ad.
#pragma once

#include "Classes/services/GTools.h"

namespace game {

struct SplitBoard {
    explicit SplitBoard(Node* root)
        : board(root->find("Panel_Board")), upper(board->find("Panel_Board_Up")),
          lower(board->find("Panel_Board_Down")), title(upper->find("Img_Title")),
          closeButton(lower->find<Widget>("Btn_Close")) {}

    void open() const {
        constexpr float kGap = 5;
        upper->setPositionY(board->contentSize().height);
        lower->setPositionY(-kGap - lower->contentSize().height);
    }
    void showNativeAd() const { GTools::showNativeWithRect(board->worldBox(), true); }
    Vec2 titleCenter() const { return title->contentSize().center() * title->scale(); }

    Node* const board;
    Node* const upper;
    Node* const lower;
    Node* const title;
    Widget* const closeButton;
};

} // namespace game
