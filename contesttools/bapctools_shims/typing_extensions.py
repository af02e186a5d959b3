# For BAPCtools on Debian 12, whose typing_extensions (4.4, or none) has no
# TypeIs, which BAPCtools imports for its annotations alone: the real
# module from the rest of the path where there is one, and TypeIs as
# TypeGuard where it is missing.
import importlib.machinery
import importlib.util
import os
import sys
from typing import TypeGuard

_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.machinery.PathFinder.find_spec(
    "typing_extensions", [p for p in sys.path if os.path.abspath(p or ".") != _here])
if _spec is not None:
    _real = importlib.util.module_from_spec(_spec)
    _spec.loader.exec_module(_real)
    globals().update({k: v for k, v in vars(_real).items() if not k.startswith("__")})
if "TypeIs" not in globals():
    TypeIs = TypeGuard
