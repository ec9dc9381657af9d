// The demo window (demo/unit1.ui) rebuilt in QML: a top panel with a label, a button, a text
// field and an aqua 88 x 12 bar LED the button switches, and below it a row of lamps.
import QtQuick
import QtQuick.Controls
import LedControl

Window {
    width: 598
    height: 477
    visible: true
    title: "Form1"
    color: palette.window

    Item {
        id: panel1
        width: parent.width
        height: 82

        Label {
            x: 16; y: 16; width: 39; height: 16
            text: "Label1"
        }
        // Under the button, as in the widget demo: the button hides the bar's bottom rows.
        Led {
            id: bar
            objectName: "bar"
            x: 96; y: 15; width: 88; height: 12
            ledType: Led.Square
            bright: false
            color: "aqua"
            Accessible.name: "Switched by Button1"
        }
        Button {
            objectName: "button1"
            x: 96; y: 24; width: 88; height: 33
            text: "Button1"
            focusPolicy: Qt.ClickFocus
            onClicked: bar.active = !bar.active
        }
        TextField {
            x: 217; y: 30; width: 80; height: 21
            text: "Edit1"
        }
    }

    Row {
        x: 16
        y: panel1.height + 16
        spacing: 12

        Repeater {
            model: ["lime", "red", "yellow", "dodgerblue", "orange", "white"]
            delegate: Led {
                required property string modelData
                required property int index
                color: modelData
                ledType: index % 2 ? Led.Square : Led.Round
                // Click a lamp to switch it.
                onClicked: active = !active
            }
        }
        Led {
            objectName: "blinking"
            color: "red"
            blinkInterval: 500
            Accessible.name: "Blinking"
        }
    }
}
