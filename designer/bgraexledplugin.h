#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// Offers TbgraLedEx to Qt Designer (widget box group "Indicators") and to QUiLoader.
//
// LEDs on a form Designer edits are in design mode (the control notices the form) and show their
// bounds as a dashed outline; Designer's previews and forms QUiLoader loads at run time show
// them as they will run.
class TbgraLedExPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QDesignerCustomWidgetInterface_iid)
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit TbgraLedExPlugin(QObject *parent = nullptr);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QString domXml() const override;

    QWidget *createWidget(QWidget *parent) override;

    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    QDesignerFormEditorInterface *core_ = nullptr;
};
