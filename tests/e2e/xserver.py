"""What the end-to-end test asks of the X server beyond xdotool: that a window close, as its frame's
close button asks, and the text selected now (the primary selection, which a line edit takes as
its selected text).
"""

import ctypes

CLIENT_MESSAGE = 33
SELECTION_NOTIFY = 31
ANY_PROPERTY_TYPE = 0
# Far more than any text the test selects.
SELECTION_LONGS = 4096


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("requestor", ctypes.c_ulong), ("selection", ctypes.c_ulong),
                ("target", ctypes.c_ulong), ("property", ctypes.c_ulong), ("time", ctypes.c_ulong)]


class Event(ctypes.Union):
    _fields_ = [("message", ClientMessage), ("selection", SelectionNotify), ("pad", ctypes.c_long * 24)]


def load_x11():
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XCreateSimpleWindow.restype = ctypes.c_ulong
    x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [ctypes.c_uint] + [
        ctypes.c_ulong] * 2
    x11.XConvertSelection.argtypes = [ctypes.c_void_p] + [ctypes.c_ulong] * 5
    x11.XCheckTypedWindowEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_void_p]
    x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                       ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return x11


class Connection:
    """One connection to the X server; a request about a window that is gone is an error, counted
    rather than ending the script."""

    x11 = load_x11()
    errors = []
    # Kept referenced for as long as the library may call it.
    on_error = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(
        lambda display, error: Connection.errors.append(error) or 0)
    x11.XSetErrorHandler(on_error)

    def __init__(self, display_name):
        self.display = self.x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise OSError(f"the X server {display_name} cannot be reached")
        self.requestor = None

    def close(self):
        if self.requestor is not None:
            self.x11.XDestroyWindow(self.display, self.requestor)
        self.x11.XCloseDisplay(self.display)

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        self.close()

    def atom(self, name):
        return self.x11.XInternAtom(self.display, name.encode(), 0)

    def ask_to_close(self, window):
        """Whether the window was there to be asked to close."""
        del self.errors[:]
        event = Event()
        event.message.type = CLIENT_MESSAGE
        event.message.window = window
        event.message.message_type = self.atom("WM_PROTOCOLS")
        event.message.format = 32
        event.message.data[0] = self.atom("WM_DELETE_WINDOW")
        event.message.data[1] = 0  # CurrentTime
        self.x11.XSendEvent(self.display, window, 0, 0, ctypes.byref(event))
        self.x11.XSync(self.display, 0)
        return not self.errors

    def ask_for_selection(self):
        """Asks the selection's owner for its text, which selected_text() then returns."""
        self.requestor = self.x11.XCreateSimpleWindow(self.display, self.x11.XDefaultRootWindow(self.display),
                                                      0, 0, 1, 1, 0, 0, 0)
        self.x11.XConvertSelection(self.display, self.atom("PRIMARY"), self.atom("UTF8_STRING"),
                                   self.atom("KP_SELECTION"), self.requestor, 0)
        self.x11.XFlush(self.display)

    def selected_text(self):
        """The selected text once its owner answered, "" when nothing is selected, None before the answer."""
        event = Event()
        if not self.x11.XCheckTypedWindowEvent(self.display, self.requestor, SELECTION_NOTIFY, ctypes.byref(event)):
            return None
        if event.selection.property == 0:
            return ""
        kind, unit, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        self.x11.XGetWindowProperty(self.display, self.requestor, event.selection.property, 0, SELECTION_LONGS, 1,
                                    ANY_PROPERTY_TYPE, ctypes.byref(kind), ctypes.byref(unit), ctypes.byref(count),
                                    ctypes.byref(left), ctypes.byref(data))
        if not data.value:
            return ""
        text = ctypes.string_at(data.value, count.value).decode("utf-8", errors="replace")
        self.x11.XFree(data)
        return text
