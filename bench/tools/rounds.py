"""Figures measured over rounds, as scripts/bench-sprites and scripts/bench-menu print them.

Each takes the values by round ({round: value}), so that a ratio compares the two programs of
the same round."""
import statistics


def shown(runs, number=lambda v: f"{v:.1f}"):
    """The median of the rounds, then the lowest and highest: "median (lowest-highest)"."""
    v = list(runs.values())
    return f"{number(statistics.median(v))} ({number(min(v))}-{number(max(v))})" if v else "n/a"


def ratio(ours, theirs):
    """Ours over theirs: of the medians, then the lowest and highest of the rounds' own ratios."""
    each = [ours[r] / theirs[r] for r in sorted(set(ours) & set(theirs)) if theirs[r]]
    if not each or not statistics.median(theirs.values()):
        return "n/a"
    return f"{statistics.median(ours.values()) / statistics.median(theirs.values()):.2f} ({min(each):.2f}-{max(each):.2f})"
