"""Reading and writing the translations of a Qt .ts catalogue in place.

Only the <translation> elements change; the rest of the file stays as
lupdate wrote it, so that lupdate's next run changes nothing else.
"""
import re

_MESSAGE = re.compile(r"(<message[^>]*>)(.*?)(</message>)", re.S)
_CONTEXT = re.compile(r"<context>\s*<name>(.*?)</name>(.*?)</context>", re.S)
_SOURCE = re.compile(r"<source>(.*?)</source>", re.S)
_TRANSLATION = re.compile(r"<translation([^>]*)>(.*?)</translation>|<translation([^>]*)/>", re.S)


def unescape(s):
    return (s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", '"')
            .replace("&apos;", "'").replace("&amp;", "&"))


def escape(s):
    return (s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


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
