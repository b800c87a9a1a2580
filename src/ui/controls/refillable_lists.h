#pragma once

#include <QKeyEvent>

#include "ui/controls/combo_box.h"
#include "ui/controls/list_box.h"
#include "ui/framework/input_filter.h"

/// A combo or list box whose items come from its subclass. While hidden it reads as 0 and does not refill.
template <class List>
class Refillable : public List {
public:
    using List::List;

    virtual void FillItems() = 0;

    /// For FillItems to honour. Setting it refills.
    bool PutNone() const { return put_none_; }
    void PutNone(bool put_none) {
        put_none_ = put_none;
        if (this->IsVisible()) {
            FillItems();
        }
    }

protected:
    ::Value ReadValue() const override { return this->IsVisible() ? List::ReadValue() : 0; }

private:
    bool put_none_ = false;
};

/// Also refills when it is made and whenever it is shown, and opens the window of its data on F12.
template <class List>
class Maintainable : public Refillable<List> {
public:
    using Refillable<List>::Refillable;

    virtual void ShowData() = 0;
    /// Runs before each Refresh fills.
    virtual void CheckNameSym() {}

    void Refresh() {
        if (this->IsVisible()) {
            CheckNameSym();
            this->FillItems();
        }
    }
    void Show() override {
        List::Show();
        Refresh();
    }
    void PostCreate() override {
        List::PostCreate();
        Refresh();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (IsKey(*event, Qt::Key_F12)) {
            ShowData();
        }
        List::keyPressEvent(event);
    }
};

using ComboBoxListDB = Refillable<ComboBox>;
using ListBoxListDB = Refillable<ListBox>;
using ComboBoxEdit = Maintainable<ComboBox>;
using ListBoxEdit = Maintainable<ListBox>;
