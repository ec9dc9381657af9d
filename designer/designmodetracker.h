#pragma once

#include <QObject>

class TbgraBaseControlEx;

// Keeps a control in design mode exactly while it sits on a form that Qt Designer is editing.
// Designer also builds widgets for its previews and drag images through the plugin; those show
// the control as a running program would, without the design-mode outline.
class DesignModeTracker : public QObject {
    Q_OBJECT

public:
    // Watches `control` and is deleted with it.
    explicit DesignModeTracker(TbgraBaseControlEx *control);

    // True when one of the widget's ancestors is a Designer form window.
    static bool IsOnDesignerForm(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Update();

    TbgraBaseControlEx *control_;
};
