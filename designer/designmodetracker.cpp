#include "designmodetracker.h"

#include "bgraexbase_p.h"

#include <QEvent>

DesignModeTracker::DesignModeTracker(TbgraBaseControlEx *control)
    : QObject(control)
    , control_(control)
{
    control->installEventFilter(this);
    Update();
}

bool DesignModeTracker::IsOnDesignerForm(const QWidget *widget)
{
    // By class name, so the plugin needs no link to Designer's own library: QUiLoader loads
    // it into programs that do not have it.
    for (const QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (w->inherits("QDesignerFormWindowInterface"))
            return true;
    }
    return false;
}

bool DesignModeTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == control_ && event->type() == QEvent::ParentChange)
        Update();
    return QObject::eventFilter(watched, event);
}

void DesignModeTracker::Update()
{
    LedControl::SetDesignMode(*control_, IsOnDesignerForm(control_));
}
