"""Runs Orca against the LED panel and prints what it speaks (its debug log's SPEECH OUTPUT), one
utterance a line under the action that led to it, then any error Orca's handlers logged.

Run inside a virtual X server and a private session bus: see scripts/orca-trial.sh. Orca speaks
through a speech-dispatcher of the trial's own, whose sound goes to ALSA's null device, so that no
sound card is needed; Orca writes its log line by line, so that nothing is lost when it is ended.
Usage: orca_trial.py PANEL LOG_DIR
       orca_trial.py --orca DEBUG_LOG   (Orca itself, its debug log flushed line by line)
"""
import datetime
import os
import re
import runpy
import shutil
import signal
import subprocess
import sys
import time

# X key codes (evdev), sent through the accessibility registry as a keyboard would send them.
TAB, SPACE, DOWN, KP_ENTER, SHIFT = 23, 65, 116, 104, 50  # KP_ENTER: Orca's "where am I"
# What the trial does, in order, by keys where a person would use them and by the panel's commands
# where the program acts: Tab from Button1 to the pump, asked about and clicked with Space; the
# pump's colour changing while it has the focus; the alarm (a widget with children of its own) and
# a QML Led going to a fault state the application announces, the focus elsewhere; a device's
# status fed to Fault through the table's model; then into the device table and down its status
# column onto that device.
ACTIONS = [
    ("Tab from Button1", (TAB,)),
    ("where am I", (KP_ENTER,)),
    ("Space clicks the pump, which toggles it", (SPACE,)),
    ("Space again", (SPACE,)),
    ("the focused pump turns red (the model's colour change)", "color pump red"),
    ("the alarm goes to Fault, the focus on the pump", "fault alarm"),
    ("the QML bar goes to Fault, the focus on the pump", "fault qmlBar"),
    ("the QML bar's state flaps 10,000 times, ending at Fault", "flood qmlBar 10000"),
    ("the program feeds Compressor's status: Running", "feed 1 1"),
    ("the program feeds Compressor's status: Fault, the focus on the pump", "feed 1 3"),
    ("into the device table's status column, as a click on its first cell", "focus devices"),
    ("Down a row", (DOWN,)),
    ("Down a row", (DOWN,)),
]
SPEECHD_CONF = """\
# The trial's speech-dispatcher: eSpeak NG, its sound to ALSA's null device (no sound card).
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogLevel 3
"""


def run_orca_flushed(debug_log):
    """Runs /usr/bin/orca in this process with every debug line written through at once.

    Never with --replace, which kills every Orca of the user, on any display and bus. Orca refuses
    to start beside another of the user's; this one has a display and buses of its own, so that
    check is answered for it: nothing of the user's is looked at or touched.
    """
    from orca import debug
    write_line = debug.println

    def println(*args, **kwargs):
        write_line(*args, **kwargs)
        if debug.debugFile:
            debug.debugFile.flush()

    debug.println = println
    sys.argv = ["orca", "--debug-file=" + debug_log]
    launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
    launcher["main"].__globals__["otherOrcas"] = lambda: []
    return launcher["main"]()


def press(keys):
    """Presses and releases the last key of `keys` with the others held, as a person types."""
    import pyatspi
    *held, key = keys
    for modifier in held:
        pyatspi.Registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(key, None, pyatspi.KEY_PRESSRELEASE)
    for modifier in reversed(held):
        pyatspi.Registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_RELEASE)


def wait_for(predicate, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.2)
    return False


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def spoken(log_text):
    """(time, text) of every utterance Orca spoke, from its debug log."""
    return re.findall(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*?)'(?: *\{.*)?$", log_text, re.M)


def handler_errors(log_text):
    """(event, exception) of every event Orca's handlers failed on."""
    return re.findall(r"^\S+ - ERROR: Could not process (\S+)\n.*?^(\w+(?:Error|Exception)\b.*?)$",
                      log_text, re.M | re.S)


def start_speech_dispatcher(log_dir, env):
    """A speech-dispatcher of the trial's own on the socket Orca looks for; None without one."""
    if not shutil.which("speech-dispatcher"):
        return None
    conf_dir = os.path.join(log_dir, "speechd")
    os.makedirs(conf_dir, exist_ok=True)
    for linked in ("modules", "clients"):
        target = os.path.join(conf_dir, linked)
        if not os.path.exists(target) and os.path.isdir("/etc/speech-dispatcher/" + linked):
            os.symlink("/etc/speech-dispatcher/" + linked, target)
    with open(os.path.join(conf_dir, "speechd.conf"), "w") as conf:
        conf.write(SPEECHD_CONF)
    socket_dir = os.path.join(env["XDG_RUNTIME_DIR"], "speech-dispatcher")
    os.makedirs(socket_dir, exist_ok=True)
    socket = os.path.join(socket_dir, "speechd.sock")
    process = subprocess.Popen(
        ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", conf_dir,
         "--communication-method", "unix_socket", "--socket-path", socket,
         "--log-dir", conf_dir, "--pid-file", os.path.join(conf_dir, "speechd.pid")],
        env=env, stdin=subprocess.DEVNULL, stdout=open(os.path.join(log_dir, "speechd-stdout.log"), "w"),
        stderr=subprocess.STDOUT, start_new_session=True)
    if not wait_for(lambda: os.path.exists(socket) or process.poll() is not None, 10) or process.poll() is not None:
        print("speech-dispatcher did not start; see", log_dir)
    return process


def end(process, name):
    """Ends a process the trial started, then whatever it started in its session (its group)."""
    if process is None:
        return
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            print(f"{name} did not end on SIGTERM: killed")
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:  # nothing of its session is left
        pass
    process.wait()


def main():
    if sys.argv[1] == "--orca":
        return run_orca_flushed(sys.argv[2])
    import pyatspi

    panel_path, log_dir = sys.argv[1], sys.argv[2]
    debug_log = os.path.join(log_dir, "orca-debug.log")
    home = os.path.join(log_dir, "home")
    os.makedirs(home, exist_ok=True)
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
               XDG_DATA_HOME=os.path.join(home, ".local/share"))
    speechd = start_speech_dispatcher(log_dir, env)
    panel = subprocess.Popen([panel_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                             stderr=open(os.path.join(log_dir, "panel-stderr.log"), "w"),
                             start_new_session=True)
    orca = None
    started = []
    try:
        assert panel.stdout.readline().strip() == "ready"
        orca = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--orca", debug_log], env=env,
                                stdout=open(os.path.join(log_dir, "orca-stdout.log"), "w"),
                                stderr=subprocess.STDOUT, start_new_session=True)
        if not wait_for(lambda: "SPEECH OUTPUT" in read(debug_log), 60):
            print("Orca said nothing within a minute; see", debug_log)
            return 1
        time.sleep(3)  # Orca's greeting and its first look at the desktop
        # Orca's lines are put with the actions by their times.
        for what, action in ACTIONS:
            started.append((datetime.datetime.now().strftime("%H:%M:%S.%f"), what))
            if isinstance(action, tuple):
                press(action)
            else:
                panel.stdin.write(action + "\n")
                panel.stdin.flush()
                reply = panel.stdout.readline().strip()
                if reply != "ok":
                    print(f"the panel refused {action!r}: {reply}")
            time.sleep(3)
        started.append((datetime.datetime.now().strftime("%H:%M:%S.%f"), "quit"))
        panel.stdin.write("quit\n")
        panel.stdin.flush()
        panel.wait(timeout=10)
        time.sleep(2)
    finally:
        end(orca, "Orca")
        end(panel, "the panel")
        end(speechd, "speech-dispatcher")
    log_text = read(debug_log)
    lines = spoken(log_text)
    for (begin, what), (finish, _) in zip(started, started[1:]):
        print(f"{what}:")
        for at, text in lines:
            if begin <= at < finish:
                print(f"    {text}")
    errors = handler_errors(log_text)
    print("Orca's handler errors:" if errors else "Orca's handler errors: none")
    for event, error in errors:
        print(f"    {event}: {error}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
