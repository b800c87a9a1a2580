#pragma once

#include "ui/controls/command_buttons.h"
#include "ui/framework/dialog_window.h"
#include "ui/lists/b_array_server.h"
#include "ui/lists/b_browser.h"

/// Lets the user hide, widen and reorder the columns of a grid. Nothing changes before Save or Reset.
class GridColumnConfiguration : public DialogWindow {
public:
    explicit GridColumnConfiguration(BBrowser& grid);

    BBrowser& oDCColumns = Add<BBrowser>({"Columns", {4, 4, 190, 142}});
    PushButton& oCCButtonUp =
        Add<PushButton>({"ButtonUp", {198, 4, 58, 16}, {"&Naik", "&Up"}}, [this] { MoveColumn(-1); });
    PushButton& oCCButtonDown =
        Add<PushButton>({"ButtonDown", {198, 22, 58, 16}, {"Tur&un", "&Down"}}, [this] { MoveColumn(1); });
    PBSave1& oCCButtonSimpan =
        Add<PBSave1>({"ButtonSimpan", {198, 90, 58, 17}}, &GridColumnConfiguration::ButtonSimpan);
    PBReset1& oCCButtonReset =
        Add<PBReset1>({"ButtonReset", {198, 109, 58, 17}}, &GridColumnConfiguration::ButtonReset);
    PBClose1& oCCButtonTutup =
        Add<PBClose1>({"ButtonTutup", {198, 129, 58, 17}}, &GridColumnConfiguration::ButtonTutup);

    /// Simpan: save.
    void ButtonSimpan();
    void ButtonReset();

private:
    void MoveColumn(int step);

    BBrowser& grid_;
    BArrayServer columns_;
};
