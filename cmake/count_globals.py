#!/usr/bin/env python3
"""Counts the mutable globals of the product libraries.

Reads the symbol tables of every product static library in a build folder
(test support, tests and benchmarks are left out) and counts the data
objects that live in writable sections (.data, .bss and their thread-local
forms; .data.rel.ro and .rodata are constants):
  namespace  variables at namespace or class scope, internal or external
  local      function-local statics (mangled names beginning "_ZZ")
Compiler-made objects (guard variables, vtables, type information) and the
standard library's are skipped. Objects of inline functions and templates
that several units define are counted once, in the library of the lowest
layer that defines them (where their header lives); "definitions" folds the
instances of one template (arguments dropped), as the source reads.

Then by owner, from the layer of each library's module (cmake/Layers.txt):
the engine (Platform, Base, Core, Engine and ScriptBindings layers), the
shell (Classes, with the SDK's native side), the tools, and the script
image (ScriptAPI, the SDK's scripts, Game). The script image's are split by
what the object code shows:
  internal-call slots  objects whose second word points at the type
                       information of a function pointer: the slot's
                       registered signature
  class handles        objects handed to the runtime state's class table
                       to bind (ScriptRuntime::BindClassShell), and the
                       state objects' handles its object table binds
                       (ScriptRuntime::BindStateObject); both are emptied
                       when the state goes
  reset-listed         objects a function of the reset lists writes:
                       Reset<Image>Statics() and what it calls, and the
                       functions handed to an AddReset registration or a
                       reset list's Add, DEPTH
                       calls deep (calls within a section included)
  the rest
The engine's are split likewise:
  manager slots        objects a create or destroy function of an ordered
                       place's row writes (the functions named in the rows
                       of kEngineRows and kGraphicsRows, the functions the
                       module table's registration hands over, the class
                       callbacks of the class lists the class start-up rows
                       run, the callbacks of the runtime initialize and
                       cleanup table the start-up runs, and what they call,
                       DEPTH calls deep; functions such a function stores
                       into a services table's field, when such a function
                       calls through that field (the table's accessor
                       returns it; the straight line after the accessor's
                       call is read); other functions only handed on are
                       not followed): the
                       storage of a manager that place owns
  platform services    objects of the Platform layer that both the start
  slots                and the stop of the platform services write, as
                       the shell's code calls them
  the rest
The shell's are split likewise: "shell services slots" are the objects both
its own services' start and stop write (StartShellServices and
StopShellServices, StartZoltSdk and StopZoltSdk for the SDK's native side),
the rest are the rest. A call
is a call or a jump to the function, a tail jump included; a call through
the vtable of the object a pointer object holds calls that slot's function
of each class whose object a function stores there (its constructor inlined:
the class's vtable stored into the object, the object's pointer into the
pointer object).
A write is an instruction storing to the object (or through its address
loaded into a register, as an indexed store is; or, after loading a
pointer or reference the object holds, through it: on the straight line of
instructions from the load, past conditional jumps where they are not
taken, while the register holds it, a call between kept only in a
callee-saved register; or through the address an accessor returns, on
the straight line after its call, the accessor's code being only
`lea object(%rip),%rax; ret`), or the object's address
handed as the first argument (loaded into %rdi, or into a register moved
there before the call) to a call of a non-const function (its own
constructor, reset or clear). An object the functions only read is not
written. Class handles are also the runtime state's manager slots.

    cmake/count_globals.py build [--list]
"""
import bisect
import collections
import os
import pathlib
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)")
CONSTANT = re.compile(r"^\.data\.rel\.ro")
SKIP_PREFIXES = ("_ZGV", "_ZTV", "_ZTI", "_ZTS", "_ZTH", "_ZTW", "_ZTT", "_ZStL8__ioinit", "DW.ref.", ".", "__")
SKIP_DEMANGLED = ("std::", "__gnu_cxx::", "testing::", "nlohmann::", "benchmark::", "guard variable")
SYMBOL_LINE = re.compile(r"^([0-9a-f]{16}) (.{7}) (\S+)\s+([0-9a-f]{16}) (.*)$")
# A short jump (jmp or a conditional jump with an 8-bit displacement) as the
# disassembler decodes it: its address, first byte and target.
INSTRUCTION_LINE = re.compile(r"^ +([0-9a-f]+):\t[0-9a-f ]+\t(.*)$")
SHORT_JUMP_LINE = re.compile(r"^ +([0-9a-f]+):\t(eb|7[0-9a-f]) [0-9a-f]{2} +\tj[a-z]+ +([0-9a-f]+) <")
RELOCATION_LINE = re.compile(r"^([0-9a-f]{16}) (\S+)\s+(\S+?)(?:([+-])0x([0-9a-f]+))?$")
# Relocations relative to the next instruction: the target is the addend
# plus the displacement's 4 bytes and the immediate after it, read from the
# instruction. Calls the assembler resolves within one section (a call of a
# function of the same section) leave no relocation: they are read from the
# code (Program.add_section_calls).
PC_RELATIVE = ("R_X86_64_PC32", "R_X86_64_PLT32", "R_X86_64_GOTPCREL", "R_X86_64_GOTPCRELX", "R_X86_64_REX_GOTPCRELX")
IMMEDIATE_32 = {0xC7: (0,), 0x81: None, 0x69: None, 0xF7: (0, 1)}  # opcode: ModRM reg values (None: any)
IMMEDIATE_8 = {0xC6: (0,), 0x80: None, 0x83: None, 0x6B: None, 0xF6: (0, 1), 0xC0: None, 0xC1: None}

LAYER_OWNERS = {
    "Platform": "engine", "Base": "engine", "Core": "engine", "Engine": "engine", "ScriptBindings": "engine",
    "Classes": "shell", "Tools": "tools",
    "ScriptAPI": "script image", "Sdk": "script image", "Game": "script image",
}
OWNER_TITLES = (
    ("engine", "engine (Runtime/, Platform/)"),
    ("shell", "shell (Classes/, the SDK's native side)"),
    ("tools", "tools (Tools/)"),
    ("script image", "script image (ScriptAPI/, Sdk/Scripts, Game/)"),
)
SCRIPT_KINDS = (("slot", "internal-call slots"), ("state", "runtime-state class handles"),
                ("reset", "reset-listed static fields"), ("rest", "the rest"))
ENGINE_KINDS = (("manager", "manager slots"), ("platform", "platform services slots"), ("rest", "the rest"))
SHELL_KINDS = (("services", "shell services slots"), ("rest", "the rest"))
RESET_LIST = re.compile(r"(^|::)Reset[A-Z]\w*Statics\(\)$")
RESET_REGISTRATION = re.compile(r"(AddReset|^DivivUvozev::StaticsResetList::Add)\(")
# The runtime state binds each C++ type's class handle and each state
# object's handle, and empties both when it goes.
STATE_BINDING = re.compile(r"^ScriptRuntime::Bind(ClassShell|StateObject)\(")
# The ordered places' row tables, and the function that fills the module table.
ROW_TABLES = re.compile(r"(^|::)k(Engine|Graphics)Rows$")
MODULE_ROWS = re.compile(r"(^|::)RegisterStaticallyLinkedModules\(")
# The shell's ordered place: its own services' and the SDK's start and stop,
# and the platform services' start and stop, as the shell's code calls them.
SHELL_PLACE = re.compile(r"^(Start|Stop)(ShellServices|ZoltSdk)\(\)$")
PLATFORM_PLACE = re.compile(r"^(Start|Stop)PlatformServices\(\)$")
# The start-up runs the runtime initialize and cleanup table: the callbacks
# handed to these registrations' constructors (the argument loads just before
# the call).
RUNTIME_TABLE_REGISTRATION = "_ZN35RegisterRuntimeInitializeAndCleanupC"
ARGUMENT_WINDOW = 40
# The class start-up rows run every class callback these lists name.
CLASS_LISTS = re.compile(r"(^|::)Get\w*ClassImplementations\(\)$")
DEPTH = 3  # calls followed from a reset list's or a row's functions
CALL_WINDOW = 40  # bytes from a lea of the first argument to the call that takes it


def immediate_size(code, offset):
    """Bytes of the immediate after a RIP-relative displacement at offset;
    None when the bytes before it are no RIP-relative ModRM form."""
    if offset < 2 or (code[offset - 1] & 0xC7) != 0x05:
        return None
    opcode, reg = code[offset - 2], (code[offset - 1] >> 3) & 7
    before = code[offset - 3] if offset >= 3 else None
    if before == 0x0F:
        return 1 if opcode == 0xBA else 0
    short = before == 0x66 or (0x40 <= (before or 0) <= 0x4F and offset >= 4 and code[offset - 4] == 0x66)
    for table, size in ((IMMEDIATE_32, 2 if short else 4), (IMMEDIATE_8, 1)):
        if opcode in table and (table[opcode] is None or reg in table[opcode]):
            return size
    return 0


def stores_to_operand(code, offset):
    """True when the instruction whose RIP-relative displacement is at offset
    writes that memory operand (a store or a read-modify-write)."""
    if offset < 2 or (code[offset - 1] & 0xC7) != 0x05:
        return False
    opcode, reg = code[offset - 2], (code[offset - 1] >> 3) & 7
    if offset >= 3 and code[offset - 3] == 0x0F:
        prefix = code[offset - 4] if offset >= 4 else None
        if 0x40 <= (prefix or 0) <= 0x4F and offset >= 5:
            prefix = code[offset - 5]
        if opcode in (0x11, 0x13, 0x17, 0x29, 0x2B, 0x7F, 0xD6, 0xE7, 0xB0, 0xB1, 0xC0, 0xC1, 0xAB, 0xB3, 0xBB):
            return True
        if opcode == 0x7E:
            return prefix == 0x66  # movd/movq from an xmm register; F3 0F 7E loads
        if opcode == 0xBA:
            return reg >= 5
        return 0x90 <= opcode <= 0x9F  # setcc
    if opcode in (0x88, 0x89, 0x86, 0x87, 0xC0, 0xC1, 0xD0, 0xD1, 0xD2, 0xD3):
        return True
    if opcode < 0x40 and (opcode & 7) in (0, 1):
        return (opcode >> 3) != 7  # add, or, adc, sbb, and, sub, xor into memory; not cmp
    return ((opcode in (0x80, 0x81, 0x83) and reg != 7) or (opcode in (0xC6, 0xC7) and reg == 0) or
            (opcode in (0xFE, 0xFF) and reg in (0, 1)) or (opcode in (0xF6, 0xF7) and reg in (2, 3)))


def is_call_or_jump(code, offset):
    """True for a call, jump or conditional jump whose rel32 is at offset."""
    return offset >= 1 and (code[offset - 1] in (0xE8, 0xE9) or
                            (offset >= 2 and code[offset - 2] == 0x0F and 0x80 <= code[offset - 1] <= 0x8F))


def loads_first_argument(code, offset):
    """True for `lea object(%rip), %rdi`: the object handed as a call's first argument."""
    return (offset >= 3 and code[offset - 2] == 0x8D and code[offset - 1] == 0x3D and
            code[offset - 3] in (0x48, 0x49))


def address_register(code, offset):
    """The register `lea object(%rip), %reg` (64-bit) loads, or None."""
    if offset < 3 or code[offset - 2] != 0x8D or (code[offset - 1] & 0xC7) != 0x05:
        return None
    rex = code[offset - 3]
    if rex not in (0x48, 0x4C):
        return None
    return ((code[offset - 1] >> 3) & 7) | (8 if rex & 0x4 else 0)


def first_argument_call(texts, register):
    """The index of the call that, on the straight line of instructions
    texts, takes register's value (an address just loaded) as its first
    argument, moved into %rdi; None when it changes or leaves first."""
    held = {f"%{REGISTER_NAMES[register][0]}"}
    for index, text in enumerate(texts[:FOLLOWED_INSTRUCTIONS]):
        mnemonic, parts = operands(text)
        if mnemonic.startswith("call"):
            if "%rdi" in held:
                return index
            held = {name for name in held if REGISTER_NUMBERS.get(name[1:]) in CALLEE_SAVED}
            continue
        if mnemonic.startswith(("j", "ret", "ud2", "hlt")) or IMPLICIT_WRITES.match(mnemonic) or not held:
            return None
        if READS_ONLY.match(mnemonic) or not parts or not REGISTER.fullmatch(parts[-1]):
            continue
        if mnemonic == "mov" and len(parts) == 2 and parts[0] in held:
            held.add(parts[1])
        else:
            held.discard(parts[-1])
            held -= {f"%{REGISTER_NAMES[n][0]}" for n, names in enumerate(REGISTER_NAMES)
                     if parts[-1][1:] in names}
    return None


def loaded_pointer_register(code, offset):
    """The register `mov object(%rip), %reg` (64-bit) loads, or None."""
    if offset < 3 or code[offset - 2] != 0x8B or (code[offset - 1] & 0xC7) != 0x05:
        return None
    rex = code[offset - 3]
    if not 0x48 <= rex <= 0x4F:
        return None
    return ((code[offset - 1] >> 3) & 7) | (8 if rex & 0x4 else 0)


# Instructions with a ModRM byte read after a pointer's load: opcode ->
# (immediate bytes, True when the memory operand is written).
THROUGH_FORMS = {0x89: (0, True), 0x88: (0, True), 0xC7: (4, True), 0xC6: (1, True), 0x01: (0, True),
                 0x29: (0, True), 0x09: (0, True), 0x21: (0, True), 0x31: (0, True),
                 0x8B: (0, False), 0x8A: (0, False), 0x85: (0, False), 0x84: (0, False), 0x39: (0, False),
                 0x3B: (0, False), 0x8D: (0, False), 0x83: (1, None), 0x81: (4, None), 0x80: (1, None)}
THROUGH_INSTRUCTIONS = 3


def written_through(code, at, register):
    """True when one of the few instructions from at writes memory based on
    register (the pointer just loaded into it) before the register changes."""
    for _ in range(THROUGH_INSTRUCTIONS):
        rex = 0
        if at < len(code) and code[at] == 0xF0:  # lock
            at += 1
        if at < len(code) and 0x40 <= code[at] <= 0x4F:
            rex, at = code[at], at + 1
        if at + 2 > len(code) or code[at] not in THROUGH_FORMS:
            return False
        immediate, stores = THROUGH_FORMS[code[at]]
        modrm = code[at + 1]
        mod, reg, rm = modrm >> 6, ((modrm >> 3) & 7) | (8 if rex & 0x4 else 0), (modrm & 7) | (8 if rex & 0x1 else 0)
        length = 2
        if mod != 3 and (modrm & 7) == 4:
            base = (code[at + 2] & 7) | (8 if rex & 0x1 else 0) if at + 2 < len(code) else None
            length += 1
        else:
            base = rm
        if mod == 1:
            length += 1
        elif mod == 2 or (mod == 0 and (modrm & 7) == 5):
            length += 4
        if stores is None:
            stores = ((modrm >> 3) & 7) != 7  # an arithmetic immediate form; /7 compares
        if mod != 3 and base == register and (modrm & 7) != 5 and stores:
            return True
        if not stores and reg == register and code[at] not in (0x85, 0x84, 0x39, 0x3B):
            return False  # the register is loaded anew
        if mod == 3 and stores and rm == register:
            return False
        at += length + immediate
    return False


def archive_sections(library):
    """member -> {section name: bytes} for the executable sections of an archive."""
    data = pathlib.Path(library).read_bytes()
    out, long_names, at = {}, b"", 8
    while at + 60 <= len(data):
        header = data[at:at + 60]
        name, size = header[:16].decode().strip(), int(header[48:58])
        body = data[at + 60:at + 60 + size]
        at += 60 + size + (size & 1)
        if name == "//":
            long_names = body
            continue
        if name in ("/", "/SYM64/"):
            continue
        if name.startswith("/"):
            start = int(name[1:])
            name = long_names[start:long_names.index(b"/\n", start)].decode()
        out[name.rstrip("/")] = elf_executable_sections(body)
    return out


def elf_executable_sections(elf):
    if elf[:4] != b"\x7fELF":
        return {}
    shoff = int.from_bytes(elf[0x28:0x30], "little")
    entsize, count, names = (int.from_bytes(elf[i:i + 2], "little") for i in (0x3A, 0x3C, 0x3E))
    headers = [elf[shoff + i * entsize:shoff + (i + 1) * entsize] for i in range(count)]

    def field(header, start, size):
        return int.from_bytes(header[start:start + size], "little")

    strings = headers[names]
    table = elf[field(strings, 0x18, 8):field(strings, 0x18, 8) + field(strings, 0x20, 8)]
    sections = {}
    for header in headers:
        if field(header, 0x08, 8) & 0x4:  # executable
            name_at = field(header, 0, 4)
            name = table[name_at:table.index(b"\0", name_at)].decode()
            sections[name] = elf[field(header, 0x18, 8):field(header, 0x18, 8) + field(header, 0x20, 8)]
    return sections


class Listing:
    """A section's instructions as the disassembler decodes them."""

    def __init__(self):
        self.addresses, self.texts = [], []  # ascending addresses; "mnemonic operands"
        self.short_jumps = []  # [(address, target)]

    def after(self, address):
        """The instructions from the one at address on."""
        index = bisect.bisect_left(self.addresses, address)
        if index < len(self.addresses) and self.addresses[index] == address:
            return self.texts[index:]
        return []


def disassemble(library):
    """member -> {section: Listing} for an archive. The disassembler decodes
    the instructions, so no stray byte is taken for one."""
    text = subprocess.run(["objdump", "-d", str(library)], capture_output=True, text=True, check=True).stdout
    out = {}
    for member, lines in members(text):
        sections, listing = out.setdefault(member, {}), None
        for line in lines:
            if line.startswith("Disassembly of section "):
                listing = sections.setdefault(line[len("Disassembly of section "):-1], Listing())
            elif listing is not None and (m := INSTRUCTION_LINE.match(line)):
                listing.addresses.append(int(m.group(1), 16))
                listing.texts.append(m.group(2).split("#")[0].strip())
                if (jump := SHORT_JUMP_LINE.match(line)):
                    listing.short_jumps.append((int(jump.group(1), 16), int(jump.group(3), 16)))
    return out


# How far a loaded pointer is followed, and the registers a call keeps.
FOLLOWED_INSTRUCTIONS = 64
CALLEE_SAVED = {3, 5, 12, 13, 14, 15}
REGISTER_NAMES = (("rax", "eax", "ax", "al", "ah"), ("rcx", "ecx", "cx", "cl", "ch"), ("rdx", "edx", "dx", "dl", "dh"),
                  ("rbx", "ebx", "bx", "bl", "bh"), ("rsp", "esp", "sp", "spl"), ("rbp", "ebp", "bp", "bpl"),
                  ("rsi", "esi", "si", "sil"), ("rdi", "edi", "di", "dil")) + tuple(
                      (f"r{n}", f"r{n}d", f"r{n}w", f"r{n}b") for n in range(8, 16))
REGISTER = re.compile(r"%[a-z0-9]+")
REGISTER_NUMBERS = {names[0]: number for number, names in enumerate(REGISTER_NAMES)}
# Instructions that only read their last operand, and those that write
# registers they do not name (or swap them): the pointer is not followed past
# the latter.
READS_ONLY = re.compile(r"^(cmp|test|bt[lqw]?$|u?comis|prefetch|nop|push|call|jmp|clflush)")
IMPLICIT_WRITES = re.compile(r"^(xchg|cmpxchg|xadd|mul|imul|div|idiv|c[lqw]t[dlqo]|cwtl|cltq|cpuid|rdtsc|syscall|"
                             r"rep|movs[bwlq]?$|stos|lods|scas|cmps|pop|leave|enter)")


def table_fields(texts, function_at, field_at=None, table=True):
    """What the straight line after a call of a table's accessor (its address
    in %rax; table False: no table there) does with the table's fields:
    ({(None, offset): functions stored there}, {(None, offset) whose function
    it calls}). function_at(i) is the function whose address the i-th
    instruction takes, if any; field_at(i), the (object, offset) its
    RIP-relative operand names: a store there or a call through a load from
    there is keyed by the object (a table used in place)."""
    stored, called = collections.defaultdict(set), set()
    registers, loaded = {}, {}  # register -> functions; register -> offset read from the table
    for index, text in enumerate(texts[:FOLLOWED_INSTRUCTIONS]):
        mnemonic, parts = operands(text)
        if mnemonic.startswith(("call", "jmp")) and len(parts) == 1 and parts[0].startswith("*%"):
            if parts[0][1:] in loaded:
                called.add(loaded[parts[0][1:]])
            break
        if mnemonic.startswith(("j", "ret", "call")):
            if mnemonic.startswith("j") and not mnemonic.startswith("jmp"):
                continue  # the line goes on where the branch is not taken
            break
        if READS_ONLY.match(mnemonic):
            continue
        destination = parts[-1] if parts else ""
        source = parts[0] if len(parts) == 2 else ""
        if mnemonic == "lea" and (function := function_at(index)) is not None:
            registers[destination] = [function]
        elif mnemonic in ("mov", "movq") and source in registers and REGISTER.fullmatch(destination):
            registers[destination] = registers[source]
        elif mnemonic == "punpcklqdq" and source in registers and destination in registers:
            registers[destination] = registers[destination][:1] + registers[source][:1]
        elif table and mnemonic == "mov" and re.fullmatch(r"(0x[0-9a-f]+)?\(%rax\)", source) and \
                REGISTER.fullmatch(destination):
            loaded[destination] = (None, int(source.split("(")[0] or "0", 16))
            registers.pop(destination, None)
        elif table and re.fullmatch(r"(0x[0-9a-f]+)?\(%rax\)", destination) and source in registers:
            if mnemonic in TABLE_STORES:
                for slot, function in enumerate(registers[source]):
                    stored[(None, int(destination.split("(")[0] or "0", 16) + 8 * slot)].add(function)
        elif field_at and mnemonic == "mov" and source.endswith("(%rip)") and REGISTER.fullmatch(destination):
            registers.pop(destination, None)
            loaded.pop(destination, None)
            if (field := field_at(index)) is not None:
                loaded[destination] = field
        elif field_at and destination.endswith("(%rip)") and source in registers and mnemonic in TABLE_STORES:
            if (field := field_at(index)) is not None:
                for slot, function in enumerate(registers[source]):
                    stored[(field[0], field[1] + 8 * slot)].add(function)
        elif REGISTER.fullmatch(destination):
            registers.pop(destination, None)
            loaded.pop(destination, None)
        if IMPLICIT_WRITES.match(mnemonic):
            break
        table = table and destination not in ("%rax", "%eax", "%ax", "%al")
    return stored, called


TABLE_STORES = ("mov", "movq", "movups", "movdqu", "movaps", "movdqa")
TWO_BYTE_NOP = ("xchg", ["%ax", "%ax"])  # the assembler's padding, not a swap
# An accessor that only returns an object's address: its table is that object.
ADDRESS_OF = re.compile(r"^lea +(0x0)?\(%rip\),%rax$")
RIP_DISPLACEMENT = re.compile(r"^lea +(-?0x[0-9a-f]+)\(%rip\),")


def operands(text):
    """(mnemonic, [operands]) of an instruction's text."""
    mnemonic, _, rest = text.partition(" ")
    parts, depth, current = [], 0, ""
    for c in rest.strip():
        depth += (c == "(") - (c == ")")
        if c == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += c
    if current:
        parts.append(current)
    return mnemonic, parts


def written_through_listing(texts, register):
    """True when, on the straight line of instructions texts (from just
    after a pointer's load into register), one writes memory based on
    register before the register changes, a jump leaves or a call
    clobbers it. A conditional jump changes no register: the line goes on
    where it is not taken (a lock's error test, a loop's back edge)."""
    names = {f"%{name}" for name in REGISTER_NAMES[register]}
    base = f"(%{REGISTER_NAMES[register][0]}"
    for text in texts[:FOLLOWED_INSTRUCTIONS]:
        mnemonic, parts = operands(text)
        if (mnemonic.startswith("j") and not mnemonic.startswith("jmp")) or (mnemonic, parts) == TWO_BYTE_NOP:
            continue
        if mnemonic.startswith(("j", "ret", "ud2", "hlt", "bnd", "notrack")):
            return False
        if mnemonic.startswith("call"):
            if register not in CALLEE_SAVED:
                return False
            continue
        if IMPLICIT_WRITES.match(mnemonic) or mnemonic.startswith("lock"):
            return False
        if parts and re.search(re.escape(base) + r"[,)]", parts[-1]) and not READS_ONLY.match(mnemonic):
            return True
        if parts and parts[-1] in names:
            return False
    return False


def vtable_stored_to(texts, register):
    """The register whose object the vtable address in register (just
    loaded by a lea) is stored into, at offset 0 (an inlined constructor),
    on the straight line of texts; None when there is none."""
    names = {f"%{name}" for name in REGISTER_NAMES[register]}
    for text in texts[:FOLLOWED_INSTRUCTIONS]:
        mnemonic, parts = operands(text)
        if mnemonic.startswith("j") and not mnemonic.startswith("jmp"):
            continue
        if mnemonic.startswith(("j", "ret", "call")) or IMPLICIT_WRITES.match(mnemonic):
            return None
        if mnemonic == "mov" and len(parts) == 2 and parts[0] in names and (
                m := re.fullmatch(r"(0x0)?\(%(r[a-z0-9]+)\)", parts[1])):
            return REGISTER_NUMBERS.get(m.group(2))
        if parts and parts[-1] in names:
            return None
    return None


def virtual_call_slot(texts, register):
    """The vtable offset of the call or jump through the vtable of the object
    whose pointer register holds (just loaded), on the straight line of
    texts: `mov (%reg),%vtable` then `call *offset(%vtable)`; or None."""
    pointer = REGISTER_NAMES[register]
    vtable = None  # the names of the register holding the vtable, once loaded
    for text in texts[:FOLLOWED_INSTRUCTIONS]:
        mnemonic, parts = operands(text)
        if mnemonic.startswith("j") and not mnemonic.startswith("jmp"):
            continue
        if mnemonic.startswith(("call", "jmp")) and len(parts) == 1 and vtable and (
                m := re.fullmatch(r"\*(0x[0-9a-f]+)?\(%" + vtable[0] + r"\)", parts[0])):
            return int(m.group(1) or "0", 16)
        if mnemonic.startswith(("j", "ret", "call")) or IMPLICIT_WRITES.match(mnemonic):
            return None
        if READS_ONLY.match(mnemonic) or not parts:
            continue
        destination = parts[-1][1:] if REGISTER.fullmatch(parts[-1]) else None
        if vtable is None and mnemonic == "mov" and parts[0] == f"(%{pointer[0]})" and destination in REGISTER_NUMBERS:
            vtable = REGISTER_NAMES[REGISTER_NUMBERS[destination]]
        elif destination in pointer or (vtable and destination in vtable):
            return None
    return None


def product_libraries(build):
    for path in sorted(pathlib.Path(build).rglob("*.a")):
        name = path.name
        if name.endswith("_testing.a") or "googletest" in str(path) or "_deps" in str(path):
            continue
        yield path


def members(text):
    """(member, lines) for each archive member of objdump's output."""
    member, lines = "", []
    for line in text.splitlines():
        if ":     file format " in line:
            if lines:
                yield member, lines
            member, lines = line.split(":")[0], []
        else:
            lines.append(line)
    if lines:
        yield member, lines


class ObjectFile:
    """One archive member: its symbols by section and its relocations."""

    def __init__(self, member):
        self.member = member
        self.by_section = collections.defaultdict(list)  # section -> sorted [(address, size, key, kind)]
        self.relocations = collections.defaultdict(list)  # section -> [(offset, type, target, addend)]
        self.locals = set()  # names of the member's own local symbols
        self.code = {}  # executable section -> bytes
        self.listings = {}  # executable section -> Listing
        self.starts = {}  # executable section -> {address: function key}, made on first use

    def symbol_at(self, section, offset):
        entries = self.by_section.get(section, [])
        index = bisect.bisect_right(entries, (offset, float("inf"))) - 1
        if index >= 0:
            address, size, key, kind = entries[index]
            if address <= offset < address + max(size, 1):
                return key, kind, offset - address
        return None

    def target_of(self, section, offset, kind, target, addend):
        """The key a relocation reaches: a named symbol, or the symbol at a
        section-relative offset of this member."""
        if not target.startswith("."):
            return (self.member if target in self.locals else "", target)
        after = 0
        if kind in PC_RELATIVE:
            code = self.code.get(section)
            immediate = immediate_size(code, offset) if code else None
            after = 4 + (immediate or 0)
        found = self.symbol_at(target, addend + after)
        return found[0] if found else None

    def function_starts(self, section):
        """address -> key of the section's functions."""
        if section not in self.starts:
            self.starts[section] = {address: key for address, _, key, kind in self.by_section.get(section, [])
                                    if kind == "function"}
        return self.starts[section]

    def field_of(self, section, offset, kind, target, addend):
        """(key, offset within it) a PC-relative relocation of an object's field reaches, or None."""
        code = self.code.get(section)
        immediate = immediate_size(code, offset) if code else None
        after = 4 + (immediate or 0)
        if not target.startswith("."):
            return (self.member if target in self.locals else "", target), addend + after
        found = self.symbol_at(target, addend + after)
        return (found[0], found[2]) if found else None


def read_library(library):
    table = subprocess.run(["objdump", "-t", str(library)], capture_output=True, text=True, check=True).stdout
    relocations = subprocess.run(["objdump", "-r", str(library)], capture_output=True, text=True, check=True).stdout
    objects = {}
    data = []
    code = archive_sections(library)
    listings = disassemble(library)
    for member, lines in members(table):
        unit = objects.setdefault(member, ObjectFile(member))
        unit.code = code.get(member, {})
        unit.listings = listings.get(member, {})
        for line in lines:
            m = SYMBOL_LINE.match(line)
            if not m:
                continue
            address, flags, section, size, name = m.groups()
            if name.startswith(".hidden "):
                name = name[len(".hidden "):]
            local = flags[0] == "l"
            key = (member if local else "", name)
            if local:
                unit.locals.add(name)
            if "F" in flags:
                unit.by_section[section].append((int(address, 16), int(size, 16), key, "function"))
            elif "O" in flags:
                unit.by_section[section].append((int(address, 16), int(size, 16), key, "object"))
                if WRITABLE.match(section) and not CONSTANT.match(section) and not name.startswith(SKIP_PREFIXES):
                    data.append(key)
    for entries in (e for unit in objects.values() for e in unit.by_section.values()):
        entries.sort()
    for member, lines in members(relocations):
        unit = objects.setdefault(member, ObjectFile(member))
        section = None
        for line in lines:
            if line.startswith("RELOCATION RECORDS FOR ["):
                section = line[len("RELOCATION RECORDS FOR ["):-2]
                continue
            m = RELOCATION_LINE.match(line)
            if m and section:
                offset, kind, target, sign, addend = m.groups()
                value = int(addend, 16) if addend else 0
                unit.relocations[section].append((int(offset, 16), kind, target, -value if sign == "-" else value))
    return objects, data


class Program:
    """What the object code says: the writable objects, which function
    references what, and what each object's own words point at."""

    def __init__(self):
        self.library_of = collections.defaultdict(list)  # data key -> the libraries defining it, in order
        self.function_library = {}  # function key -> library name
        self.calls = collections.defaultdict(set)  # function key -> keys it references
        self.functions = set()
        self.words = collections.defaultdict(dict)  # data key -> {offset: target key}
        self.writes = collections.defaultdict(set)  # function key -> keys it stores to
        self.writes_through = collections.defaultdict(set)  # function key -> pointer objects it writes through
        self.handed = collections.defaultdict(set)  # function key -> {(key, callee)}: key as a call's first argument
        self.direct = collections.defaultdict(set)  # function key -> functions it calls or jumps to
        self.runtime_callbacks = set()  # functions registered with the runtime initialize and cleanup table
        # (table accessor, offset) -> {(function storing, function stored)}; -> functions calling through it
        self.table_stores = collections.defaultdict(set)
        self.table_calls = collections.defaultdict(set)
        self.returns_object = {}  # accessor function key -> the object whose address it returns
        # function key -> functions whose returned address (%rax) it stores through just after the call
        self.stores_through_result = collections.defaultdict(set)
        # The classes a pointer object holds objects of: function key ->
        # {(vtable key, address point, register)} its inlined constructors
        # store; -> {(register, object)} pointers it stores to objects; and
        # function key -> {(object, vtable offset)} calls through the vtable
        # of the object a pointer object holds.
        self.vtable_stores = collections.defaultdict(set)
        # function key -> the other names of its code (a complete destructor
        # that is the base destructor, D1 and D2): the code's calls are
        # recorded under one of them
        self.aliases = collections.defaultdict(set)
        self.pointer_stores = collections.defaultdict(set)
        self.virtual_calls = collections.defaultdict(set)

    def add(self, library, objects, data):
        for key in data:
            if library.name not in self.library_of[key]:
                self.library_of[key].append(library.name)
        for unit in objects.values():
            for entries in unit.by_section.values():
                at_address = collections.defaultdict(set)
                for address, _, key, kind in entries:
                    if kind == "function":
                        self.functions.add(key)
                        self.function_library.setdefault(key, library.name)
                        at_address[address].add(key)
                for same in at_address.values():
                    for key in same if len(same) > 1 else ():
                        self.aliases[key] |= same - {key}
            for section, records in unit.relocations.items():
                records.sort()
                code = unit.code.get(section)
                for index, (offset, kind, target, addend) in enumerate(records):
                    owner = unit.symbol_at(section, offset)
                    reached = unit.target_of(section, offset, kind, target, addend)
                    if owner is None or reached is None:
                        continue
                    key, owner_kind, within = owner
                    if owner_kind != "function":
                        self.words[key][within] = reached
                        continue
                    self.calls[key].add(reached)
                    if code is None or kind not in PC_RELATIVE:
                        continue
                    if is_call_or_jump(code, offset):
                        self.direct[key].add(reached)
                        if code[offset - 1] == 0xE8 and (listing := unit.listings.get(section)):
                            self.add_table_fields(unit, section, listing, offset, key, reached)
                            self.add_store_through_result(listing, offset, key, reached)
                        if reached[1].startswith(RUNTIME_TABLE_REGISTRATION):
                            self.runtime_callbacks |= self.arguments_before(unit, section, records, index, offset)
                    elif stores_to_operand(code, offset):
                        self.writes[key].add(reached)
                        if code[offset - 2] == 0x89 and code[offset - 3] in (0x48, 0x4C):
                            register = ((code[offset - 1] >> 3) & 7) | (8 if code[offset - 3] & 0x4 else 0)
                            self.pointer_stores[key].add((register, reached))
                    elif loads_first_argument(code, offset):
                        callee = self.next_call(unit, section, records, index, offset)
                        if callee is not None:
                            self.handed[key].add((reached, callee))
                    elif (register := address_register(code, offset)) is not None:
                        callee = self.call_taking(unit, section, offset + 4, register)
                        if callee is not None:
                            self.handed[key].add((reached, callee))
                        # A store based on the address: an element by index, a member.
                        listing = unit.listings.get(section)
                        if listing and written_through_listing(listing.after(offset + 4), register):
                            self.writes[key].add(reached)
                        if listing and reached[1].startswith("_ZTV") and target == reached[1] and (
                                (into := vtable_stored_to(listing.after(offset + 4), register)) is not None):
                            self.vtable_stores[key].add((reached, addend + 4, into))
                    elif (register := loaded_pointer_register(code, offset)) is not None:
                        listing = unit.listings.get(section)
                        if listing and (slot := virtual_call_slot(listing.after(offset + 4), register)) is not None:
                            self.virtual_calls[key].add((reached, slot))
                        if written_through(code, offset + 4, register) or (
                                listing and written_through_listing(listing.after(offset + 4), register)):
                            self.writes_through[key].add(reached)

            self.add_section_calls(unit)
            self.add_tables_filled_in_place(unit)

    def add_section_calls(self, unit):
        """Calls and function addresses the assembler resolved within a section
        (a file's own helper functions) leave no relocation: read them from the
        code, a rel32 call or jump, or a RIP-relative lea, that lands exactly
        on a function of the section."""
        for section, code in unit.code.items():
            entries = [e for e in unit.by_section.get(section, []) if e[3] == "function"]
            starts = {address: key for address, _, key, _ in entries}
            relocated = {offset for offset, *_ in unit.relocations.get(section, [])}

            def reached(at, displacement, end):
                if end > len(code) or displacement in relocated:
                    return None, None
                callee = starts.get(end + int.from_bytes(code[displacement:end], "little", signed=True))
                caller = unit.symbol_at(section, at)
                if callee is None or caller is None or caller[1] != "function" or caller[0] == callee:
                    return None, None
                return caller[0], callee

            listing = unit.listings.get(section)
            for match in re.finditer(rb"[\xe8\xe9]", code):
                caller, callee = reached(match.start(), match.start() + 1, match.start() + 5)
                if callee is not None:
                    self.direct[caller].add(callee)
                    if match.group() == b"\xe8" and listing:
                        self.add_table_fields(unit, section, listing, match.start() + 1, caller, callee)
                        self.add_store_through_result(listing, match.start() + 1, caller, callee)
            # A tail call to a near function of the section is a short jump.
            for at, target in listing.short_jumps if listing else ():
                caller, callee = unit.symbol_at(section, at), starts.get(target)
                if callee is not None and caller is not None and caller[1] == "function" and caller[0] != callee:
                    self.direct[caller[0]].add(callee)
            for match in re.finditer(rb"[\x48\x4c]\x8d", code):
                at = match.start()
                if at + 2 < len(code) and (code[at + 2] & 0xC7) == 0x05:
                    caller, callee = reached(at, at + 3, at + 7)
                    if callee is not None:
                        self.calls[caller].add(callee)

    def add_table_fields(self, unit, section, listing, offset, caller, accessor):
        """The services-table fields the straight line after a call stores
        functions into or calls through."""
        start = offset + 4
        texts = listing.after(start)
        if not texts:
            return
        index = bisect.bisect_left(listing.addresses, start)
        stored, called = table_fields(texts, self.function_at(unit, section, listing, index))
        for (_, field), functions in stored.items():
            self.table_stores[(accessor, field)].update((caller, function) for function in functions)
        for _, field in called:
            self.table_calls[(accessor, field)].add(caller)

    def add_store_through_result(self, listing, offset, caller, callee):
        """A store based on the address the callee returns (%rax), on the
        straight line after the call: through an accessor's reference."""
        if written_through_listing(listing.after(offset + 4), 0):
            self.stores_through_result[caller].add(callee)

    def function_at(self, unit, section, listing, index):
        """function_at(i) for table_fields from the index-th instruction: the
        function whose address an instruction takes, by its relocation or,
        resolved within the section, by its displacement."""
        starts = unit.function_starts(section)
        records = unit.relocations.get(section, [])

        def function_at(i):
            if index + i >= len(listing.addresses):
                return None
            at = listing.addresses[index + i]
            for record in records[bisect.bisect_left(records, (at,)):]:
                if record[0] >= at + 8:
                    break
                if record[1] == "R_X86_64_PC32":
                    reached = unit.target_of(section, *record)
                    return reached if reached in self.functions else None
            lea = RIP_DISPLACEMENT.match(listing.texts[index + i])
            if lea and index + i + 1 < len(listing.addresses):
                return starts.get(listing.addresses[index + i + 1] + int(lea.group(1), 16))
            return None

        return function_at

    def add_tables_filled_in_place(self, unit):
        """The functions stored straight into a table object's fields (a make
        of the table inlined into its install) and the calls through a field
        loaded straight from one (its accessor inlined), from the start of
        each function that stores to an object or calls indirectly; and the
        accessors that only return an object's address."""
        for section, listing in unit.listings.items():
            records = unit.relocations.get(section, [])
            indirect = [i for i, text in enumerate(listing.texts) if "*%" in text]
            for address, _, key, kind in unit.by_section.get(section, []):
                if kind != "function":
                    continue
                index = bisect.bisect_left(listing.addresses, address)
                texts = listing.texts[index:index + 2]
                if len(texts) == 2 and ADDRESS_OF.match(texts[0]) and texts[1].startswith("ret"):
                    at = listing.addresses[index]
                    for record in records[bisect.bisect_left(records, (at,)):]:
                        if record[0] >= at + 8:
                            break
                        if (reached := unit.target_of(section, *record)) is not None:
                            self.returns_object[key] = reached
                calls_through = bisect.bisect_left(indirect, index) < bisect.bisect_left(
                    indirect, index + FOLLOWED_INSTRUCTIONS)
                if not self.writes.get(key) and not calls_through:
                    continue

                def field_at(i, index=index):
                    at = listing.addresses[index + i]
                    end = listing.addresses[index + i + 1] if index + i + 1 < len(listing.addresses) else at + 16
                    for record in records[bisect.bisect_left(records, (at,)):]:
                        if record[0] >= end:
                            break
                        if record[1] in PC_RELATIVE:
                            return unit.field_of(section, *record)
                    return None

                stored, called = table_fields(listing.texts[index:], self.function_at(unit, section, listing, index),
                                              field_at, table=False)
                for (table, field), functions in stored.items():
                    if table is not None:
                        self.table_stores[(table, field)].update((key, function) for function in functions)
                for table, field in called:
                    if table is not None:
                        self.table_calls[(table, field)].add(key)

    def call_taking(self, unit, section, start, register):
        """The function called with the address in register (loaded by the
        instruction ending at start) as its first argument, if any."""
        listing = unit.listings.get(section)
        if listing is None or not (texts := listing.after(start)):
            return None
        found = first_argument_call(texts, register)
        if found is None:
            return None
        at = listing.addresses[bisect.bisect_left(listing.addresses, start) + found]
        records = unit.relocations.get(section, [])
        for record in records[bisect.bisect_left(records, (at,)):]:
            if record[0] > at + 1:
                break
            if record[0] == at + 1 and record[1] in PC_RELATIVE:
                return unit.target_of(section, *record)
        return None

    @staticmethod
    def arguments_before(unit, section, records, index, offset):
        """What the ARGUMENT_WINDOW bytes before a call load (its arguments)."""
        found = set()
        for earlier, kind, target, addend in reversed(records[:index]):
            if earlier < offset - ARGUMENT_WINDOW or kind == "R_X86_64_PLT32":
                break
            reached = unit.target_of(section, earlier, kind, target, addend)
            if reached is not None:
                found.add(reached)
        return found

    @staticmethod
    def next_call(unit, section, records, index, offset):
        """The function called within CALL_WINDOW bytes after offset, if any."""
        for later, kind, target, addend in records[index + 1:]:
            if later > offset + CALL_WINDOW:
                return None
            if kind == "R_X86_64_PLT32":
                return unit.target_of(section, later, kind, target, addend)
        return None

    def add_virtual_calls(self):
        """A call through the vtable of the object a pointer object holds
        calls that slot of the vtables of the classes whose objects are
        stored there: by a function whose inlined constructor stores a
        class's vtable into an object and the object's pointer into it. The
        call reaches the slot's function under each of its names."""
        held = collections.defaultdict(set)  # pointer object -> {(vtable, address point)}
        for function, stores in self.vtable_stores.items():
            for vtable, point, register in stores:
                for stored, pointer in self.pointer_stores.get(function, ()):
                    if stored == register:
                        held[pointer].add((vtable, point))
        for function, calls in self.virtual_calls.items():
            for pointer, slot in calls:
                for vtable, point in held.get(pointer, ()):
                    target = self.words.get(vtable, {}).get(point + slot)
                    if target in self.functions:
                        self.direct[function] |= {target} | self.aliases.get(target, set())

    def is_internal_call_slot(self, key):
        signature = self.words.get(key, {}).get(8)
        return signature is not None and signature[1].startswith(("_ZTIPF", "_ZTIPKF"))

    def reach(self, roots):
        """The roots and the functions they call or jump to, calls within a
        section included (functions only handed on are not followed), DEPTH
        calls deep."""
        seen, frontier = set(roots), set(roots)
        for _ in range(DEPTH):
            frontier = {key for f in frontier for key in self.direct.get(f, ()) if key not in seen}
            seen |= frontier
        return seen

    def written_by(self, functions, readable):
        """The objects the functions write: stores (to the object, or through
        the pointer or reference an object holds, just after loading it), and
        objects handed as the first argument of a non-const function. An object
        they only read is not written."""
        written = set()
        for function in functions:
            written |= self.writes.get(function, set()) | self.writes_through.get(function, set())
            written.update(self.returns_object[accessor] for accessor in self.stores_through_result.get(function, ())
                           if accessor in self.returns_object)
            written.update(key for key, callee in self.handed.get(function, ())
                           if not readable.get(callee[1], callee[1]).endswith(" const"))
        return written

    def reset_slots(self, readable):
        """The objects the reset lists' functions write: Reset<Image>Statics()
        and the functions handed to an AddReset registration (or to a reset
        list's Add, where an AddReset was inlined), with what they call."""
        roots = {key for key in self.functions if RESET_LIST.search(readable.get(key[1], ""))}
        for caller, reached in self.calls.items():
            if any(RESET_REGISTRATION.search(readable.get(name, "")) for _, name in reached):
                roots.update(key for key in reached if key in self.functions)
        return self.written_by(self.reach(roots), readable)

    def state_handles(self, readable):
        """The objects handed to the runtime state's class table to bind."""
        return {key for handed in self.handed.values() for key, callee in handed
                if STATE_BINDING.search(readable.get(callee[1], callee[1]))}

    def manager_slots(self, readable):
        """The objects the ordered places' rows' functions write: the functions
        the rows name, those the module table and class lists hand over and
        the runtime table's callbacks, with what they call."""
        roots = set()
        for key, words in self.words.items():
            if ROW_TABLES.search(readable.get(key[1], key[1])):
                roots.update(target for target in words.values() if target in self.functions)
        for key in self.functions:
            if MODULE_ROWS.search(readable.get(key[1], "")) or CLASS_LISTS.search(readable.get(key[1], "")):
                roots.update(target for target in self.calls.get(key, ()) if target in self.functions)
        roots.update(key for key in self.runtime_callbacks if key in self.functions)
        return self.written_by(self.reach_through_tables(roots), readable)

    def reach_through_tables(self, roots):
        """reach(roots), and the functions a reached function stores into a
        services table's field that a reached function calls through, with
        what they call: the table is installed and called from the rows."""
        reached = self.reach(roots)
        stores, calls = collections.defaultdict(set), collections.defaultdict(set)
        for (table, field), found in self.table_stores.items():
            stores[(self.returns_object.get(table, table), field)] |= found
        for (table, field), found in self.table_calls.items():
            calls[(self.returns_object.get(table, table), field)] |= found
        while True:
            more = {function for field, stored in stores.items()
                    if calls.get(field, set()) & reached
                    for installer, function in stored if installer in reached and function not in reached}
            if not more:
                return reached
            reached |= self.reach(more)


    def shell_place_slots(self, readable, owners, place):
        """The objects both the start and the stop of place write (with what
        they call), where the shell defines them or a function of the shell
        calls them: what the start makes and the stop undoes. What only the
        start fills outlives it."""
        roots = {callee for caller, callees in self.direct.items()
                 if owners.get(self.function_library.get(caller)) == "shell"
                 for callee in callees if callee in self.functions and place.search(readable.get(callee[1], ""))}
        roots |= {key for key in self.functions if owners.get(self.function_library.get(key)) == "shell"
                  and place.search(readable.get(key[1], ""))}
        written = [self.written_by(self.reach({root for root in roots if readable[root[1]].startswith(step)}),
                                   readable) for step in ("Start", "Stop")]
        return written[0] & written[1]


def library_layers(root):
    """Library file name -> (the layer of its module, the layer's place, bottom first)."""
    errors = []
    modules = check_layers.find_modules(root)
    layers = check_layers.read_layers(root, errors)
    check_layers.assign_layers(modules, layers.layers, errors)
    return {f"lib{module.name}.a": (layers.layers[module.layer][0], module.layer)
            for module in modules.values() if module.layer is not None}


def credited_library(libraries, layers):
    """The library an object counts in. An inline variable, or a static of an
    inline function or template, is defined in every library that uses it;
    its header lives in the lowest layer among them (a module includes only
    headers of its own layer or below), so that library's owner owns it. Of
    libraries of one layer, the first."""
    return min(libraries, key=lambda library: layers.get(library, ("", float("inf")))[1])


def demangle(names):
    out = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True).stdout
    return out.splitlines()


def strip_template_arguments(text):
    out, depth = [], 0
    for c in text:
        if c == "<":
            depth += 1
        elif c == ">" and depth:
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def count(build, root):
    """[(kind, owner, script kind, "library: name")] for every counted object."""
    program = Program()
    for library in product_libraries(build):
        program.add(library, *read_library(library))
    names = sorted({name for _, name in program.library_of} |
                   {name for f in program.calls for name in (f[1],)} |
                   {name for reached in program.calls.values() for _, name in reached} |
                   {name for _, name in program.words})
    readable = dict(zip(names, demangle(names)))
    layers = library_layers(root)
    owners = {library: LAYER_OWNERS.get(layer, "engine") for library, (layer, _) in layers.items()}
    program.add_virtual_calls()
    reset = program.reset_slots(readable)
    slots = program.manager_slots(readable)
    handles = program.state_handles(readable)
    shell = program.shell_place_slots(readable, owners, SHELL_PLACE)
    platform = program.shell_place_slots(readable, owners, PLATFORM_PLACE)
    entries = []
    for key in sorted(program.library_of):
        text = readable.get(key[1], key[1])
        if text.startswith(SKIP_DEMANGLED):
            continue
        library = credited_library(program.library_of[key], layers)
        owner = owners.get(library, "engine")
        kind = "local" if key[1].startswith("_ZZ") else "namespace"
        script = ""
        if owner == "script image":
            script = ("slot" if program.is_internal_call_slot(key) else "state" if key in handles else
                      "reset" if key in reset else "rest")
        elif owner == "engine":
            script = ("manager" if key in slots or key in handles else
                      "platform" if key in platform and layers.get(library, ("",))[0] == "Platform" else "rest")
        elif owner == "shell":
            script = "services" if key in shell else "rest"
        entries.append((kind, owner, script, f"{library}: {text}"))
    return entries


def definitions(entries):
    return len({strip_template_arguments(e[3]) for e in entries})


def report(entries):
    lines = []
    for kind, title in (("namespace", "namespace-scope mutable variables"), ("local", "function-local statics")):
        of_kind = [e for e in entries if e[0] == kind]
        lines.append(f"{title}: {definitions(of_kind)} definitions ({len(of_kind)} instances)")
    lines.append("by owner, definitions (namespace-scope / function-local):")

    def pair(selected):
        return (f"{definitions([e for e in selected if e[0] == 'namespace'])} / "
                f"{definitions([e for e in selected if e[0] == 'local'])}")

    for owner, title in OWNER_TITLES:
        of_owner = [e for e in entries if e[1] == owner]
        lines.append(f"  {title}: {pair(of_owner)}")
        for kind, kind_title in {"engine": ENGINE_KINDS, "shell": SHELL_KINDS,
                                 "script image": SCRIPT_KINDS}.get(owner, ()):
            lines.append(f"    {kind_title}: {pair([e for e in of_owner if e[2] == kind])}")
    return lines


def main():
    build = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith("--") else "build"
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    entries = count(build, root)
    if "--list" in sys.argv:
        for kind, owner, script, text in entries:
            print(f"{kind}\t{owner}{'/' + script if script else ''}\t{text}")
    print("\n".join(report(entries)))


if __name__ == "__main__":
    main()
