#!/usr/bin/python3
"""The program's bridge to LibreOffice: answers calls by member name on the
office's objects, one JSON line per request and per answer (PROTOCOL.md).

Run as "/usr/bin/python3 -I", whose "uno" module python3-uno provides; it reads
requests on stdin and writes answers on stdout until "quit" or the end of its
input, and then ends its office (unless it shows the user's documents) and what
that office left."""

import ctypes
import json
import os
import secrets
import signal
import stat
import subprocess
import sys
import time

PROTOCOL = 1

S_OK = 0
E_FAIL = -2147467259             # 0x80004005
E_HANDLE = -2147024890           # 0x80070006
E_INVALIDARG = -2147024809       # 0x80070057
DISP_E_UNKNOWNNAME = -2147352570  # 0x80020006
DISP_E_EXCEPTION = -2147352567   # 0x80020009
DISP_E_BADPARAMCOUNT = -2147352562  # 0x8002000E
DISP_E_MEMBERNOTFOUND = -2147352573  # 0x80020003
REGDB_E_CLASSNOTREG = -2147221164  # 0x80040154
RPC_E_DISCONNECTED = -2147417848  # 0x80010108

SERVICE_MANAGER = "com.sun.star.servicemanager"
PR_SET_CHILD_SUBREAPER = 36
HANDED_OVER_WAIT = 20  # seconds for the office that took a start over to listen

uno = None          # imported by hello, so that a missing python3-uno is an answer
local = None        # the helper's own component context


class Failure(Exception):
    def __init__(self, hr, message=""):
        Exception.__init__(self, message)
        self.hr = hr


def private_pipe():
    """A pipe name nobody can guess before the office shows it."""
    return "veko_" + secrets.token_hex(16)


def pipe_path(name):
    """Where the office's pipe library makes a user's pipe of that name."""
    folder = "/tmp" if os.access("/tmp", os.W_OK) else "/var/tmp"
    return "%s/OSL_PIPE_%d_%s" % (folder, os.getuid(), name)


def own_socket(path):
    """A socket of this user; in a sticky folder nobody else can replace it."""
    try:
        status = os.lstat(path)
    except OSError:
        return False
    return stat.S_ISSOCK(status.st_mode) and status.st_uid == os.getuid()


def children(parent):
    """(pid, name) of the processes whose parent is `parent`."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as status:
                text = status.read()
        except OSError:
            continue
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text[text.rindex(")") + 2:].split()
        if int(fields[1]) == parent:
            found.append((int(entry), name))
    return found


def adopt_orphans():
    """What the office starts and leaves (its signature support runs gpg
    processes that outlive their parents) comes to the helper, not to init,
    so that the helper can end it."""
    try:
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    except (OSError, AttributeError):
        pass


def reap():
    """Reaps what ended under the helper: the orphans it adopts would stay
    zombies until it ends. One call when none has ended; the office's
    launcher reaped here reads as ended to its Popen."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_children():
    """Ends and reaps every process left under the helper; what a process
    ends leaves behind comes here too, and goes in the next round."""
    for _ in range(20):
        left = [pid for pid, _ in children(os.getpid())]
        if not left:
            return
        for pid in left:
            try:
                os.kill(pid, signal.SIGTERM)
            except OSError:
                pass
        deadline = time.monotonic() + 2
        while left and time.monotonic() < deadline:
            for pid in list(left):
                try:
                    done, _ = os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    done = pid
                if done == pid:
                    left.remove(pid)
            time.sleep(0.02)
        for pid in left:
            try:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            except OSError:
                pass


class Office:
    """The office the helper talks to, and whether it started it."""

    def __init__(self):
        self.context = None
        self.process = None
        self.headless = False
        self.pipe = ""

    def url(self, pipe):
        return "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe

    def resolve(self, pipe):
        from com.sun.star.connection import NoConnectException
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        try:
            return resolver.resolve(self.url(pipe))
        except NoConnectException:
            return None

    def connect(self, request):
        """Starts an office on a pipe name of its own and connects to it,
        never to an office that listened before. An office already running
        on the same profile (another instance of the program in the same
        folder, on the same screen) takes the start over and listens on the
        new pipe itself."""
        self.pipe = private_pipe()
        self.start(request)
        path = pipe_path(self.pipe)
        deadline = None
        while self.context is None:
            if deadline is None and self.process.poll() is not None:
                self.process = None
                deadline = time.monotonic() + HANDED_OVER_WAIT
            if deadline is not None and time.monotonic() > deadline:
                raise Failure(REGDB_E_CLASSNOTREG, "the office did not start")
            # The pipe's name is seen in the office's command line: a socket
            # someone else made under it first is not the office's.
            if own_socket(path):
                self.context = self.resolve(self.pipe)
            if self.context is None:
                time.sleep(0.05)

    def start(self, request):
        arguments = [request["soffice"], "--accept=%s;urp;StarOffice.ComponentContext"
                     % ("pipe,name=" + self.pipe), "--norestore", "--nologo", "--nodefault"]
        if request.get("profile"):
            arguments.append("-env:UserInstallation=" + request["profile"])
        if request.get("headless"):
            arguments.append("--headless")
        self.headless = bool(request.get("headless"))
        # In the helper's process group, which the client ends when it gives
        # the helper up.
        try:
            self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
        except OSError as error:
            raise Failure(REGDB_E_CLASSNOTREG, str(error))

    def office_pid(self):
        """The office process the launcher started (soffice.bin)."""
        for pid, name in children(self.process.pid):
            if name == "soffice.bin":
                return pid
        return self.process.pid

    def started(self):
        return self.process is not None and self.process.poll() is None

    def version(self):
        try:
            provider = self.context.ServiceManager.createInstanceWithContext(
                "com.sun.star.configuration.ConfigurationProvider", self.context)
            node = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
            node.Name = "nodepath"
            node.Value = "/org.openoffice.Setup/Product"
            access = provider.createInstanceWithArguments("com.sun.star.configuration.ConfigurationAccess", (node,))
            return access.getByName("ooSetupVersionAboutBox")
        except Exception:
            return ""

    def alive(self):
        if self.context is None:
            return False
        if self.process is not None and self.process.poll() is not None:
            return False  # its bridge may still answer on the way out
        try:
            self.context.ServiceManager
            return True
        except Exception:
            return False

    def stays(self):
        """An office with windows holding documents is the user's now: it
        outlives the helper. One that holds none is ended as a headless one."""
        return self.started() and not self.headless and self.holds_documents()

    def holds_documents(self):
        """Whether a document is open; a window left showing the Start
        Center after its document was closed holds none."""
        try:
            desktop = self.context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", self.context)
            components = desktop.getComponents().createEnumeration()
            while components.hasMoreElements():
                component = components.nextElement()
                if not hasattr(component, "supportsService") \
                        or component.supportsService("com.sun.star.document.OfficeDocument"):
                    return True
            return False
        except Exception:
            return True  # what cannot be asked is not taken from the user

    def await_end(self):
        """After its desktop agreed to terminate, an office of the helper's
        own is waited for until it has gone: until then it still answers,
        and what the next create got from it would die half-way."""
        if not self.started():
            return
        try:
            self.process.wait(HANDED_OVER_WAIT)
        except subprocess.TimeoutExpired:
            pass

    def end(self):
        """Ends the office the helper started."""
        if not self.started():
            return
        try:
            self.context.ServiceManager.createInstanceWithContext(
                "com.sun.star.frame.Desktop", self.context).terminate()
        except Exception:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            office = self.office_pid()
            if office != self.process.pid:
                os.kill(office, 9)
            self.process.kill()
            self.process.wait()


class Bridge:
    def __init__(self):
        self.office = Office()
        self.objects = {}
        self.managers = set()
        self.next = 1
        self.names = {}
        self.enums = {}
        self.spellings = {}

    # Values -------------------------------------------------------------

    def is_struct(self, value):
        return (hasattr(value, "typeName") and not isinstance(value, (uno.Enum, uno.Type))
                and type(value).__name__ != "pyuno")

    def keep(self, value):
        handle = self.next
        self.next += 1
        self.objects[handle] = value
        return handle

    def enum_value(self, value):
        values = self.enums.get(value.typeName)
        if values is None:
            manager = local.getValueByName("/singletons/com.sun.star.reflection.theTypeDescriptionManager")
            description = manager.getByHierarchicalName(value.typeName)
            values = dict(zip(description.getEnumNames(), description.getEnumValues()))
            self.enums[value.typeName] = values
        return values[value.value]

    def encode(self, value):
        if value is None:
            return {}
        if isinstance(value, bool):
            return {"bool": value}
        if isinstance(value, int):
            if -2 ** 31 <= value < 2 ** 31:
                return {"i4": value}
            return {"r8": float(value)}
        if isinstance(value, float):
            return {"r8": value}
        if isinstance(value, str):
            return {"bstr": value}
        if isinstance(value, (tuple, list)):
            return {"array": [self.encode(item) for item in value]}
        if isinstance(value, uno.Enum):
            return {"i4": self.enum_value(value)}
        if isinstance(value, uno.Type):
            return {"bstr": value.typeName}
        if isinstance(value, uno.Char):
            return {"bstr": value.value}
        if isinstance(value, uno.ByteSequence):
            return {"array": [{"i4": b} for b in value.value]}
        return {"handle": self.keep(value)}

    def decode(self, typed):
        if "bstr" in typed:
            return typed["bstr"]
        if "i4" in typed:
            return int(typed["i4"])
        if "ui4" in typed:
            return int(typed["ui4"])
        if "r8" in typed:
            return float(typed["r8"])
        if "date" in typed:
            return float(typed["date"])
        if "bool" in typed:
            return bool(typed["bool"])
        if "handle" in typed:
            if typed["handle"] == 0:
                return None
            return self.object(typed["handle"])
        if "array" in typed:
            return tuple(self.decode(item) for item in typed["array"])
        return None

    def object(self, handle):
        if handle not in self.objects:
            raise Failure(E_HANDLE, "no object %d" % handle)
        return self.objects[handle]

    # Names --------------------------------------------------------------

    def members(self, value):
        """Every member name of an object or structure, by its lower case."""
        if self.is_struct(value):
            key = value.typeName
            found = self.names.get(key)
            if found is None:
                reflection = local.ServiceManager.createInstanceWithContext(
                    "com.sun.star.reflection.CoreReflection", local)
                found = {f.getName().lower(): f.getName() for f in reflection.forName(key).getFields()}
                self.names[key] = found
            return found
        introspection = local.ServiceManager.createInstanceWithContext("com.sun.star.beans.Introspection", local)
        access = introspection.inspect(value)
        found = {m.getName().lower(): m.getName() for m in access.getMethods(-1)}
        for p in access.getProperties(-1):
            found.setdefault(p.Name.lower(), p.Name)
        return found

    def exact(self, value, name):
        """The member's own spelling: names are matched without regard to case."""
        exact = self.members(value).get(name.lower())
        if exact is None:
            raise Failure(DISP_E_UNKNOWNNAME, name)
        return exact

    def spelled(self, target, name, use):
        """`use` of the member by the name as given, else by the spelling the
        name had on an earlier object, else by the object's own spelling:
        asking the office's introspection costs more than most calls, and
        the office spells a name the same way on every object that has it."""
        try:
            return use(name)
        except AttributeError:
            pass
        known = self.spellings.get(name.lower())
        if known is not None and known != name:
            try:
                return use(known)
            except AttributeError:
                pass
        exact = self.exact(target, name)
        self.spellings[name.lower()] = exact
        return use(exact)

    # Requests -----------------------------------------------------------

    def hello(self, request):
        global uno, local
        try:
            import uno as imported
        except ImportError as error:
            raise Failure(REGDB_E_CLASSNOTREG, str(error))
        uno = imported
        local = uno.getComponentContext()
        if not self.office.alive():
            if self.office.started():
                # An office of ours on its way out is reaped before the next.
                try:
                    self.office.process.wait(20)
                except subprocess.TimeoutExpired:
                    pass
            self.office = Office()
            self.office.connect(request)
        office = self.office
        return {"headless": office.headless and office.started(), "office": office.version(),
                "pid": office.office_pid() if office.started() else 0, "pipe": office.pipe, "protocol": PROTOCOL,
                "python": "%d.%d.%d" % sys.version_info[:3], "started": office.started()}

    def create(self, request):
        if request["progid"].lower() != SERVICE_MANAGER:
            raise Failure(REGDB_E_CLASSNOTREG, request["progid"])
        if not self.office.alive():
            raise Failure(RPC_E_DISCONNECTED, "the office has gone")
        handle = self.keep(self.office.context.ServiceManager)
        self.managers.add(handle)
        return {"handle": handle}

    def get_struct(self, arguments):
        if len(arguments) != 1 or not isinstance(arguments[0], str):
            raise Failure(DISP_E_BADPARAMCOUNT)
        return uno.createUnoStruct(arguments[0])

    def invoke(self, request):
        handle = request["handle"]
        target = self.object(handle)
        name = request["name"]
        arguments = [self.decode(a) for a in request.get("args", [])]
        while arguments and arguments[-1] is None and request["args"][len(arguments) - 1].get("missing"):
            arguments.pop()
        kind = request["kind"]
        if handle in self.managers and name.lower() == "bridge_getstruct":
            return {"result": self.encode(self.get_struct(arguments))}
        if self.is_struct(target):
            # A structure's Python wrapper has attributes of its own ("value"):
            # only its fields are members.
            name = self.exact(target, name)
        if kind in ("put", "putref"):
            if not arguments:
                raise Failure(DISP_E_BADPARAMCOUNT)
            self.spelled(target, name, lambda spelling: setattr(target, spelling, arguments[-1]))
            return {"result": {}}
        member = self.spelled(target, name, lambda spelling: getattr(target, spelling))
        if type(member).__name__ == "PyUNO_callable":
            # Asked first: an office on its way out may answer nothing more.
            ends_office = name.lower() == "terminate" and self.is_desktop(target)
            result = member(*arguments)
            if ends_office and result is True:
                self.office.await_end()
            return {"result": self.encode(result)}
        if arguments:
            raise Failure(DISP_E_BADPARAMCOUNT, name)
        return {"result": self.encode(member)}

    def is_desktop(self, target):
        try:
            return bool(target.supportsService("com.sun.star.frame.Desktop"))
        except Exception:
            return False

    def release(self, request):
        self.objects.pop(request["handle"], None)
        self.managers.discard(request["handle"])
        return None

    def enumerate(self, request):
        target = self.object(request["handle"])
        items = []
        if hasattr(target, "createEnumeration"):
            walk = target.createEnumeration()
            while walk.hasMoreElements():
                items.append(walk.nextElement())
        elif hasattr(target, "getCount") and hasattr(target, "getByIndex"):
            items = [target.getByIndex(i) for i in range(target.getCount())]
        else:
            raise Failure(DISP_E_MEMBERNOTFOUND, "not a collection")
        return {"items": [self.encode(item) for item in items]}

    def answer(self, request):
        operation = {"hello": self.hello, "create": self.create, "invoke": self.invoke,
                     "release": self.release, "enumerate": self.enumerate}.get(request.get("op"))
        if operation is None:
            raise Failure(E_INVALIDARG, "unknown operation")
        return operation(request)


def exception_result(error):
    if isinstance(error, Failure):
        return error.hr, str(error)
    if uno is not None:
        name = getattr(error, "typeName", "")
        if name in ("com.sun.star.lang.DisposedException", "com.sun.star.bridge.BridgeDisposedException"):
            return RPC_E_DISCONNECTED, name
        if isinstance(error, uno.getClass("com.sun.star.uno.Exception")):
            return DISP_E_EXCEPTION, "%s: %s" % (name, error)
    if isinstance(error, (TypeError, ValueError)):
        return DISP_E_EXCEPTION, str(error)
    return E_FAIL, "%s: %s" % (type(error).__name__, error)


def write(answer):
    sys.stdout.write(json.dumps(answer, sort_keys=True, separators=(",", ":"), ensure_ascii=False) + "\n")
    sys.stdout.flush()


def end(bridge):
    """An office that stays is the user's now, and so is what it started
    (what the user opened from it, too); else nothing under the helper
    outlives it."""
    if bridge.office.stays():
        return
    bridge.office.end()
    end_children()


def ended_by_signal(signum, frame):
    # A helper ended from outside (its program killed, the session's end)
    # ends its office on the way out, as at a quit.
    raise SystemExit(128 + signum)


def main():
    adopt_orphans()
    signal.signal(signal.SIGTERM, ended_by_signal)
    signal.signal(signal.SIGHUP, ended_by_signal)
    bridge = Bridge()
    try:
        for line in sys.stdin:
            if not line.strip():
                continue
            request = json.loads(line)
            if request.get("op") == "quit":
                end(bridge)
                write({"hr": S_OK, "id": request.get("id", 0)})
                return
            try:
                answer = bridge.answer(request)
                if answer is None:
                    continue  # release: one-way
                answer["hr"] = S_OK
            except Exception as error:
                hr, message = exception_result(error)
                answer = {"hr": hr, "message": message}
            answer["id"] = request.get("id", 0)
            write(answer)
            reap()
    finally:
        end(bridge)


if __name__ == "__main__":
    main()
