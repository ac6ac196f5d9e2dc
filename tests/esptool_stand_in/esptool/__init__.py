# A stand-in for esptool's Python package, which the test build bundles as a maker's package
# bundles the real one (-DKESTOVA_BUNDLED_ESPTOOL_PACKAGE), so that test_install checks the
# launcher and the .deb in every run. "version" is answered as esptool 5.3.1 answers it; any
# other command line is answered with what the launcher gave the package: its arguments, the
# interpreter's flags, its module path and where the serial module came from, as JSON.
import json
import sys

__version__ = "5.3.1"


def _main():
    arguments = sys.argv[1:]
    if arguments == ["version"]:
        print(f"esptool v{__version__}")
        print(__version__)
        return
    # esptool imports pyserial first thing: a module of that name on the user's path must not
    # be the one it gets.
    try:
        import serial

        serial_file = getattr(serial, "__file__", None)
    except ImportError:
        serial_file = None
    print(
        json.dumps(
            {
                "args": arguments,
                "isolated": sys.flags.isolated,
                "ignore_environment": sys.flags.ignore_environment,
                "no_user_site": sys.flags.no_user_site,
                "dont_write_bytecode": sys.dont_write_bytecode,
                "path": sys.path,
                "serial": serial_file,
            }
        )
    )
