"""Reading and writing the translations of a Qt .ts catalogue in place.

Only the <translation> elements change; the rest of the file stays as
lupdate wrote it, so that lupdate's next run changes nothing else.
"""
import re

_MESSAGE = re.compile(r"(<message[^>]*>)(.*?)(</message>)", re.S)
_CONTEXT = re.compile(r"<context>\s*<name>(.*?)</name>(.*?)</context>", re.S)
_SOURCE = re.compile(r"<source>(.*?)</source>", re.S)
_TRANSLATION = re.compile(r"<translation([^>]*)>(.*?)</translation>|<translation([^>]*)/>", re.S)


_NUMERIC = re.compile(r"&#(x[0-9a-fA-F]+|[0-9]+);")


def unescape(s):
    s = _NUMERIC.sub(lambda m: chr(int(m.group(1)[1:], 16) if m.group(1)[0] == "x" else int(m.group(1))), s)
    return (s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            .replace("&apos;", "'").replace("&amp;", "&"))


def escape(s):
    """As lupdate writes a text: the five entities, and control characters
    and spaces beyond ASCII (the ideographic space) as numeric ones."""
    out = []
    for ch in s:
        c = ord(ch)
        if ch in _ENTITIES:
            out.append(_ENTITIES[ch])
        elif (c < 0x20 or (c > 0x7F and ch.isspace())) and ch not in "\n\t":
            out.append("&#x%x;" % c)
        else:
            out.append(ch)
    return "".join(out)


_ENTITIES = {'"': "&quot;", "&": "&amp;", ">": "&gt;", "<": "&lt;", "'": "&apos;"}


def messages(text):
    """(context, source, translation, finished) of every message in order."""
    out = []
    for ctx in _CONTEXT.finditer(text):
        name = unescape(ctx.group(1))
        for m in _MESSAGE.finditer(ctx.group(2)):
            src = _SOURCE.search(m.group(2))
            tr = _TRANSLATION.search(m.group(2))
            if not src or not tr:
                continue
            attrs = tr.group(1) if tr.group(1) is not None else tr.group(3)
            if "vanished" in attrs or "obsolete" in attrs:
                continue
            body = unescape(tr.group(2) or "")
            out.append((name, unescape(src.group(1)), body, "unfinished" not in attrs and body != ""))
    return out


def set_translations(text, translate):
    """The catalogue with each message's translation replaced by
    translate(context, source, old_translation, finished); None keeps it."""
    def in_context(ctx):
        name = unescape(ctx.group(1))

        def in_message(m):
            src = _SOURCE.search(m.group(2))
            tr = _TRANSLATION.search(m.group(2))
            if not src or not tr:
                return m.group(0)
            attrs = tr.group(1) if tr.group(1) is not None else tr.group(3)
            if "vanished" in attrs or "obsolete" in attrs:
                return m.group(0)
            old = unescape(tr.group(2) or "")
            new = translate(name, unescape(src.group(1)), old, "unfinished" not in attrs and old != "")
            if new is None:
                return m.group(0)
            body = m.group(2)[:tr.start()] + "<translation>" + escape(new) + "</translation>" + m.group(2)[tr.end():]
            return m.group(1) + body + m.group(3)

        return ctx.group(0)[:ctx.start(2) - ctx.start(0)] + _MESSAGE.sub(in_message, ctx.group(2)) + "</context>"

    return _CONTEXT.sub(in_context, text)
