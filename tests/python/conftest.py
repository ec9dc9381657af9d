"""Shared pieces of the Python package's tests: ledrender's pictures and the demo's form.

Run by CTest with PYTHONPATH=<build>/python, LEDRENDER=<ledrender> and QT_QPA_PLATFORM=offscreen.
"""

import os
import subprocess

import pytest
from PyQt6.QtGui import QImage

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DEMO_UI = os.path.join(REPO, "demo", "unit1.ui")


def rgba_bytes(image):
    """The pixels of an image as RGBA8888 bytes (straight alpha), for an exact comparison."""
    image = image.convertToFormat(QImage.Format.Format_RGBA8888)
    return image.size(), bytes(image.constBits().asarray(image.sizeInBytes()))


@pytest.fixture(scope="session")
def ledrender(tmp_path_factory):
    """ledrender(size=(w, h), type=..., active=..., ...) -> the QImage ledrender writes."""
    program = os.environ.get("LEDRENDER")
    if not program:
        pytest.fail("LEDRENDER names the ledrender program built with the package")
    folder = tmp_path_factory.mktemp("ledrender")
    count = iter(range(1000000))

    def render(size=(24, 24), **options):
        out = folder / f"led{next(count)}.png"
        args = [program, "--size", f"{size[0]}x{size[1]}", "-o", str(out)]
        for name, value in options.items():
            args += [f"--{name}", str(value).lower() if isinstance(value, bool) else str(value)]
        subprocess.run(args, check=True)
        image = QImage(str(out))
        assert not image.isNull(), f"ledrender wrote no picture for {options}"
        return image

    return render


@pytest.fixture
def led(qtbot):
    """A shown top-level LED, deleted by pytest-qt after the test."""
    from ledcontrol import TbgraLedEx

    widget = TbgraLedEx()
    qtbot.addWidget(widget)
    return widget
