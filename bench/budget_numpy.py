# The same 10,000 budgets of 30 rows as bench_budget, vectorised with numpy
# (scipy for Student's t): root sum of squares, Welch-Satterthwaite rounded to
# a whole number, k from Student's t below 5000 degrees of freedom and the
# normal otherwise, the expanded uncertainty. Prints the CPU microseconds of
# one budget (the median of 21 runs over all of them) and the sum of the
# expanded uncertainties, which the bench checks against its own.
import statistics
import time

import numpy as np
import scipy.special as sp

BUDGETS, ROWS, CONFIDENCE = 10000, 30, 0.95

b = np.arange(BUDGETS).reshape(-1, 1)
i = np.arange(ROWS).reshape(1, -1)
u = 0.01 * (1.0 + ((7 * b + 13 * i) % 50) / 10.0)
nu = (2 + (b + 3 * i) % 40).astype(float)
q = (1.0 + CONFIDENCE) / 2.0


def budgets():
    u2 = u * u
    v = u2.sum(axis=1)
    w = (u2 * u2 / nu).sum(axis=1)
    dof = np.rint(v * v / w)
    k = np.where(dof < 5000.0, sp.stdtrit(dof, q), sp.ndtri(q))
    return k * np.sqrt(v)


times = []
for _ in range(21):
    start = time.thread_time()
    U = budgets()
    times.append(time.thread_time() - start)
print("numpy_us %.6f sum %.15g" % (1e6 * statistics.median(times) / BUDGETS, U.sum()))
