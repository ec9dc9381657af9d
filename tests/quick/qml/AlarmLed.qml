// A Led in QML states and transitions, as an application writes one: Item's own `state` (a
// name) stays Item's, and the LED's state is `ledState`. qmllint must find nothing here.
import QtQuick
import LedControl

Led {
    id: lamp
    color: "lime"
    ledType: Led.Square
    stateMap: ({0: {color: "lime"}, 3: {color: "red", blinkInterval: 500, name: "Fault", announce: true}})
    ledState: 0
    states: State {
        name: "alarm"
        PropertyChanges { lamp.width: 32; lamp.height: 32 }
    }
    transitions: Transition { to: "alarm"; NumberAnimation { properties: "width,height"; duration: 200 } }
    onLedStateChanged: lamp.state = ledState === 3 ? "alarm" : ""
}
